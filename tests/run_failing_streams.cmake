# Runs the program with ARGUMENTS, INPUT_FILE as standard input and
# OUTPUT_FILE as standard output, one of which cannot be used, and expects
# exit status 1 and MESSAGE as the one line on standard error.
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ${ARGUMENTS}
  INPUT_FILE "${INPUT_FILE}"
  OUTPUT_FILE "${OUTPUT_FILE}"
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
string(REPLACE "\r\n" "\n" error "${error}")
if(NOT status STREQUAL "1" OR NOT error STREQUAL "${MESSAGE}\n")
  message(FATAL_ERROR "exit status ${status}, expected 1; standard error:\n${error}")
endif()
