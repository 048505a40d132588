# Runs vimo with ARGS (separated by |) and checks its exit status, that
# stderr matches PATTERN, and, for a status other than 0, that stderr is one
# line: every refusal and every failed expectation is said in one line.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${VIMO} ${args} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "expected exit status ${STATUS}, found ${status}; stderr:\n${err}")
endif()
if(NOT err MATCHES "${PATTERN}")
  message(FATAL_ERROR "expected stderr to match \"${PATTERN}\", found:\n${err}")
endif()
string(REGEX MATCHALL "\n" ends "${err}")
list(LENGTH ends lines)
if(NOT STATUS EQUAL 0 AND (NOT lines EQUAL 1 OR NOT err MATCHES "\n$"))
  message(FATAL_ERROR "expected one line on stderr, found ${lines}:\n${err}")
endif()
