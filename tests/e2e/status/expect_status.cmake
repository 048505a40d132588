# Runs vimo with ARGS (separated by |) and checks its exit status and that
# stderr matches PATTERN.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${VIMO} ${args} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "expected exit status ${STATUS}, found ${status}; stderr:\n${err}")
endif()
if(NOT err MATCHES "${PATTERN}")
  message(FATAL_ERROR "expected stderr to match \"${PATTERN}\", found:\n${err}")
endif()
