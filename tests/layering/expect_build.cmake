# Builds one probe of the build tree and holds the result to the verdict:
# "builds" must succeed; "refused" must fail because HEADER is not found, not
# for some other reason.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(VERDICT STREQUAL "builds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "including ${HEADER} should build, but:\n${out}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "including ${HEADER} built, but the layer must not see it")
endif()
string(FIND "${out}" "${HEADER}: No such file or directory" found)
if(found EQUAL -1)
  message(FATAL_ERROR "including ${HEADER} failed for another reason:\n${out}")
endif()
