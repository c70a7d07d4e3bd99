# Runs the program with OPTION and expects exit status 0, the text EXPECTED
# on standard output, and nothing on standard error.
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ${OPTION}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
# A Windows console writes its line ends as CRLF; that is right there.
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT status STREQUAL "0" OR NOT errors STREQUAL "" OR NOT output STREQUAL EXPECTED)
  message(FATAL_ERROR "exit status ${status}, expected 0\n--- expected\n${EXPECTED}--- got\n${output}"
                      "--- standard error\n${errors}")
endif()
