# Warnings and sanitizers apply to everything the project compiles.
add_compile_options(-Wall -Wextra -Wshadow -Wno-missing-field-initializers)
# The sanitizer flags are remembered, so that the installed libraries hand them
# on to the programs that link them (Package.cmake).
set(VIMO_SANITIZER_COMPILE_FLAGS "")
set(VIMO_SANITIZER_LINK_FLAGS "")
if(VIMO_SANITIZE)
  set(VIMO_SANITIZER_COMPILE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                                   -fno-sanitize-recover=undefined)
  set(VIMO_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)
endif()
if(VIMO_TSAN)
  set(VIMO_SANITIZER_COMPILE_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  set(VIMO_SANITIZER_LINK_FLAGS -fsanitize=thread)
endif()
add_compile_options(${VIMO_SANITIZER_COMPILE_FLAGS})
add_link_options(${VIMO_SANITIZER_LINK_FLAGS})
