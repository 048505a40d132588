# Installs the toolkit from BUILD_DIR into WORK/prefix, then configures and
# builds the example in SOURCE against that prefix in WORK/build. The example
# must find the package in the prefix, never in the build tree. With
# TOOLCHAIN (emscripten's) the toolkit is a web build and the example a page,
# whose files must then be in WORK/build/page.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
set(compiler -DCMAKE_CXX_COMPILER=${CXX})
if(TOOLCHAIN)
  # Emscripten's tool chain looks for packages only below its find roots.
  set(compiler -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_FIND_ROOT_PATH=${WORK}/prefix)
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
run("configuring the example"
    ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
    ${compiler} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS ${WORK}/build/CMakeCache.txt found REGEX "^vimo_DIR:")
if(NOT found MATCHES "^vimo_DIR:PATH=${WORK}/prefix/")
  message(FATAL_ERROR "the example found the toolkit elsewhere: ${found}")
endif()
run("building the example" ${CMAKE_COMMAND} --build ${WORK}/build)
if(TOOLCHAIN)
  foreach(file index.html vimo-page.js vimo.js vimo.wasm)
    if(NOT EXISTS ${WORK}/build/page/${file})
      message(FATAL_ERROR "the example's page has no ${file}")
    endif()
  endforeach()
endif()
