# One static library per toolkit folder. A layer links only the layers below
# it, and each layer's tests link only that layer, so a call upwards fails to
# link.
#
# An include upwards fails to compile: no target sees src/ as a whole. Each
# target's headers are reached through a staging folder of its own in the build
# tree, <build>/include/<target>/, which holds one link, named as the code
# includes the folder ("winmgr", "host/common"), to the folder itself. That
# staging folder is the target's public include directory, so a layer sees its
# own headers and, through its links, those of the layers below it, and
# nothing else.
# vimo_headers(target prefix [FOLDER folder]): the folder is the current
# source folder unless given. The target remembers its header folders, so that
# an installed target installs them (Package.cmake).
function(vimo_headers target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER" "")
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(arg_FOLDER)
    set(folder ${arg_FOLDER})
  endif()
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${stage}/${prefix})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  # A link left by an earlier configure may point at a moved source tree.
  if(IS_SYMLINK ${link})
    file(REMOVE ${link})
  endif()
  file(CREATE_LINK ${folder} ${link} SYMBOLIC)
  # Installed, every target's headers share one folder, include/vimo/.
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${stage}>
                                              $<INSTALL_INTERFACE:include/vimo>)
  set_property(TARGET ${target} APPEND PROPERTY VIMO_HEADER_FOLDERS "${folder}|${prefix}")
endfunction()

function(vimo_layer name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A layer whose code has not arrived yet still links.
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${name} STATIC ${srcs})
  vimo_headers(${name} ${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# A GoogleTest executable made of every .cpp in the current tests folder.
function(vimo_test name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
