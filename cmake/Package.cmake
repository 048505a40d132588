# The installed toolkit: `cmake --install` puts the layers' libraries in lib/,
# their headers under include/vimo/, the front ends' libraries beside them,
# the vimo program in bin/, and a CMake package in lib/cmake/vimo/, so that
# a program of its own finds the toolkit with find_package(vimo) and links
# one target per layer: vimo::graphics, vimo::winmgr, ..., vimo::toolkit.
include(CMakePackageConfigHelpers)

set(VIMO_PACKAGE_DIR lib/cmake/vimo)
set(installed)
foreach(target platform graphics mouse caret winmgr controls menus fields groups toolkit
               host_common host_program host_cli host_headless host_sdl host_run host_web)
  if(TARGET ${target})
    list(APPEND installed ${target})
  endif()
endforeach()
# Installed beside other libraries, the layers' files carry the toolkit's name.
foreach(target ${installed})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME vimo_${target})
endforeach()
install(TARGETS ${installed} EXPORT vimoTargets ARCHIVE DESTINATION lib
        OBJECTS DESTINATION lib/objects)
# Each installed target's headers, from the folders its staging links to.
foreach(target ${installed})
  get_target_property(folders ${target} VIMO_HEADER_FOLDERS)
  foreach(entry ${folders})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 folder)
    list(GET entry 1 prefix)
    install(DIRECTORY ${folder}/ DESTINATION include/vimo/${prefix}
            FILES_MATCHING PATTERN "*.h" PATTERN tools EXCLUDE PATTERN page EXCLUDE)
  endforeach()
endforeach()

# A program that links the bottom layer links with the sanitizers the
# libraries were built with, and compiles with them too.
foreach(flag ${VIMO_SANITIZER_COMPILE_FLAGS})
  string(REPLACE "," "$<COMMA>" flag "${flag}")
  target_compile_options(platform INTERFACE "$<INSTALL_INTERFACE:${flag}>")
endforeach()
foreach(flag ${VIMO_SANITIZER_LINK_FLAGS})
  string(REPLACE "," "$<COMMA>" flag "${flag}")
  target_link_options(platform INTERFACE "$<INSTALL_INTERFACE:${flag}>")
endforeach()
install(EXPORT vimoTargets NAMESPACE vimo:: DESTINATION ${VIMO_PACKAGE_DIR})
if(TARGET vimo)
  install(TARGETS vimo RUNTIME DESTINATION bin)
endif()

# The package finds what the installed targets link to.
foreach(part host_common host_cli host_sdl)
  if(TARGET ${part})
    set(VIMO_PACKAGE_${part} ON)
  else()
    set(VIMO_PACKAGE_${part} OFF)
  endif()
endforeach()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vimoConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/vimoConfig.cmake
                              INSTALL_DESTINATION ${VIMO_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/vimoConfigVersion.cmake
                                 VERSION 0.1.0 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/vimoConfig.cmake
              ${CMAKE_BINARY_DIR}/package/vimoConfigVersion.cmake
        DESTINATION ${VIMO_PACKAGE_DIR})
