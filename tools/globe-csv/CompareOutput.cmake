# Runs TOOL on INPUT and compares its standard output byte for byte with EXPECTED; when EXPECTED_ERROR
# is set, standard error must contain it. Exit status must be 0.
execute_process(COMMAND ${TOOL} ${INPUT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${out}")
endif()
if(DEFINED EXPECTED_ERROR AND NOT err MATCHES "${EXPECTED_ERROR}")
  message(FATAL_ERROR "standard error lacks '${EXPECTED_ERROR}':\n${err}")
endif()
