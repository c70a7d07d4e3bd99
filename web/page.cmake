cmake_minimum_required(VERSION 3.25)
# Writes the page: the shell with the program's first screen in it, as the
# program wrote it at build time (the keypad its question takes on the first
# line, the screen after it), and the module's script where the shell says.
# Usage: cmake -DNODE=node -DFIRST_SCREEN=first-screen.js -DSHELL=shell.html -DMODULE=module.js -DOUTPUT=... -P page.cmake

execute_process(COMMAND "${NODE}" "${FIRST_SCREEN}" OUTPUT_VARIABLE first RESULT_VARIABLE failed)
if(failed OR NOT first MATCHES "\\|\n$")
  message(FATAL_ERROR "${FIRST_SCREEN} wrote no first screen (${failed}): ${first}")
endif()
string(REGEX REPLACE "\\|\n$" "" first "${first}")
string(FIND "${first}" "\n" end)
string(SUBSTRING "${first}" 0 ${end} FIRST_KEYPAD)
math(EXPR end "${end} + 1")
string(SUBSTRING "${first}" ${end} -1 screen)
string(REPLACE "&" "&amp;" screen "${screen}")
string(REPLACE "<" "&lt;" screen "${screen}")
string(REPLACE ">" "&gt;" screen "${screen}")
set(FIRST_SCREEN "${screen}")

file(READ "${MODULE}" module)
# The script stands inside the page's own element: nothing in it may end it.
string(TOLOWER "${module}" lower)
string(FIND "${lower}" "</script" closes)
if(NOT closes EQUAL -1)
  message(FATAL_ERROR "${MODULE} holds </script at ${closes}")
endif()
set(MODULE_SCRIPT "<script>\n${module}</script>")
configure_file("${SHELL}" "${OUTPUT}" @ONLY)
