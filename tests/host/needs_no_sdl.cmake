# Fails when the program's executable names SDL (or one of the display or
# audio libraries SDL brings) among the libraries it needs at start.
# -DPROGRAM=path
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic}")
message("${PROGRAM} needs: ${needed}")
foreach(library SDL2 libX11 libwayland libasound libpulse)
  if(needed MATCHES "${library}")
    message(FATAL_ERROR "${PROGRAM} needs ${library} at start")
  endif()
endforeach()
