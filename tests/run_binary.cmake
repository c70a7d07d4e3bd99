# Runs the program on SESSION.in and compares its output with SESSION.out,
# where @WEB_ADDRESS@ stands for the configured host name.
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE "${SESSION}.in"
  OUTPUT_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
# A Windows console writes its line ends as CRLF; that is right there.
string(REPLACE "\r\n" "\n" output "${output}")
file(READ "${SESSION}.out" expected)
string(CONFIGURE "${expected}" expected @ONLY)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs.\n--- expected\n${expected}--- got\n${output}")
endif()
