# Installs the toolkit from BUILD_DIR into WORK/prefix, then configures and
# builds the example in SOURCE against that prefix in WORK/build. The example
# must find the package in the prefix, never in the build tree.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
run("configuring the example"
    ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS ${WORK}/build/CMakeCache.txt found REGEX "^vimo_DIR:")
if(NOT found MATCHES "^vimo_DIR:PATH=${WORK}/prefix/")
  message(FATAL_ERROR "the example found the toolkit elsewhere: ${found}")
endif()
run("building the example" ${CMAKE_COMMAND} --build ${WORK}/build)
