# Runs PROGRAM (under EMULATOR, where set) with ARGUMENTS and checks what it
# did; every expectation below is exact.
#   INPUT_FILE        standard input, where given
#   OUTPUT_FILE       standard output, where given; it is not compared then
#   EXPECTED_SESSION  the file whose text standard output must be, a
#                     recorded session as the build configured it
#   EXPECTED_OUTPUT   else the text standard output must be, where given
#   STATUS            the exit status, 0 unless given
#   ERRORS            standard error, nothing unless given; after it, for each
#                     of UNUSED, the line that names that argument as unused
cmake_minimum_required(VERSION 3.25)
set(run COMMAND ${EMULATOR} "${PROGRAM}" ${ARGUMENTS})
if(DEFINED INPUT_FILE)
  list(APPEND run INPUT_FILE "${INPUT_FILE}")
endif()
if(DEFINED OUTPUT_FILE)
  list(APPEND run OUTPUT_FILE "${OUTPUT_FILE}")
else()
  list(APPEND run OUTPUT_VARIABLE output)
endif()
execute_process(${run} ERROR_VARIABLE errors RESULT_VARIABLE status)

if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
foreach(argument IN LISTS UNUSED)
  string(APPEND ERRORS "lange-Adressen: Das Argument \"${argument}\" wird nicht verwendet; --help zeigt die Optionen.\n")
endforeach()
if(DEFINED EXPECTED_SESSION)
  file(READ "${EXPECTED_SESSION}" EXPECTED_OUTPUT)
endif()
# A Windows console writes its line ends as CRLF; that is right there.
string(REPLACE "\r\n" "\n" output "${output}")
string(REPLACE "\r\n" "\n" errors "${errors}")

set(failures "")
if(NOT "${status}" STREQUAL "${STATUS}")
  string(APPEND failures "exit status ${status}, expected ${STATUS}\n")
endif()
if(DEFINED EXPECTED_OUTPUT AND NOT "${output}" STREQUAL "${EXPECTED_OUTPUT}")
  string(APPEND failures "standard output differs.\n--- expected\n${EXPECTED_OUTPUT}--- got\n${output}")
endif()
if(NOT "${errors}" STREQUAL "${ERRORS}")
  string(APPEND failures "standard error differs.\n--- expected\n${ERRORS}--- got\n${errors}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
