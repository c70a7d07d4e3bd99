# Runs the program on SESSION.in and compares its output with SESSION.out,
# where @WEB_ADDRESS@ stands for the configured host name. ARGUMENTS, which
# the program does not use, change nothing but a line each on standard error.
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ${ARGUMENTS}
  INPUT_FILE "${SESSION}.in"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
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
set(expected_errors "")
foreach(argument IN LISTS ARGUMENTS)
  string(APPEND expected_errors
         "lange-Adressen: Das Argument \"${argument}\" wird nicht verwendet; --help zeigt die Optionen.\n")
endforeach()
string(REPLACE "\r\n" "\n" errors "${errors}")
if(NOT errors STREQUAL expected_errors)
  message(FATAL_ERROR "standard error differs.\n--- expected\n${expected_errors}--- got\n${errors}")
endif()
