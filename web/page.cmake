cmake_minimum_required(VERSION 3.25)
# Writes the page: the shell with the program's first screens in it, as the
# program wrote them at build time (the keypad its question takes on the
# first line, the screen of a run without a border after it, then each
# border on a line of its own and its run's screen), and the module's script
# where the shell says.
# Usage: cmake -DNODE=node -DFIRST_SCREEN=first-screen.js -DSHELL=shell.html -DMODULE=module.js -DOUTPUT=... -P page.cmake

execute_process(COMMAND "${NODE}" "${FIRST_SCREEN}" OUTPUT_VARIABLE first RESULT_VARIABLE failed)
if(failed OR NOT first MATCHES "^(text|numeric)\n([^|]*\\|\n)([0-9]+\n[^|]*\\|\n)+$")
  message(FATAL_ERROR "${FIRST_SCREEN} wrote no first screens (${failed}): ${first}")
endif()
string(FIND "${first}" "\n" end)
string(SUBSTRING "${first}" 0 ${end} FIRST_KEYPAD)
math(EXPR end "${end} + 1")
string(SUBSTRING "${first}" ${end} -1 first)
string(FIND "${first}" "|\n" end)
string(SUBSTRING "${first}" 0 ${end} screen)
math(EXPR end "${end} + 2")
string(SUBSTRING "${first}" ${end} -1 first)
string(REPLACE "&" "&amp;" screen "${screen}")
string(REPLACE "<" "&lt;" screen "${screen}")
string(REPLACE ">" "&gt;" screen "${screen}")
# The underline as the page paints it: one line, cut at a narrow screen's edge.
string(REGEX REPLACE "(^|\n)(=+)\n" "\\1<span class=\"rule\">\\2</span>\n" screen "${screen}")
set(FIRST_SCREEN "${screen}")

# Each border's screen as a JavaScript string; nothing in it may end the
# script it stands in.
set(FIRST_SCREENS "")
while(first MATCHES "^([0-9]+)\n([^|]*)\\|\n")
  set(border "${CMAKE_MATCH_1}")
  set(screen "${CMAKE_MATCH_2}")
  string(LENGTH "${CMAKE_MATCH_0}" end)
  string(SUBSTRING "${first}" ${end} -1 first)
  string(REPLACE "\\" "\\\\" screen "${screen}")
  string(REPLACE "\"" "\\\"" screen "${screen}")
  string(REPLACE "\n" "\\n" screen "${screen}")
  string(REPLACE "<" "\\u003c" screen "${screen}")
  if(FIRST_SCREENS)
    string(APPEND FIRST_SCREENS ", ")
  endif()
  string(APPEND FIRST_SCREENS "'${border}': \"${screen}\"")
endwhile()
set(FIRST_SCREENS "{ ${FIRST_SCREENS} }")

file(READ "${MODULE}" module)
# The script stands inside the page's own element: nothing in it may end it.
string(TOLOWER "${module}" lower)
string(FIND "${lower}" "</script" closes)
if(NOT closes EQUAL -1)
  message(FATAL_ERROR "${MODULE} holds </script at ${closes}")
endif()
set(MODULE_SCRIPT "<script>\n${module}</script>")
configure_file("${SHELL}" "${OUTPUT}" @ONLY)
