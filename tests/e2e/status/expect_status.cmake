# Runs vimo with ARGS and checks its exit status and that stderr matches
# PATTERN.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${VIMO} ${args} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "expected exit status ${STATUS}, found ${status}; stderr:\n${err}")
endif()
if(NOT err MATCHES "${PATTERN}")
  message(FATAL_ERROR "expected stderr to match \"${PATTERN}\", found:\n${err}")
endif()
