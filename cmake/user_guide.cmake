cmake_minimum_required(VERSION 3.25)
# Makes the shipped user texts from README.md, run at build time:
#   MODE=debian   README.md without its build instructions (<!-- builders -->).
#   MODE=windows  only the guides (<!-- guide -->), without the Linux parts
#                 (<!-- linux -->), as plain text that every Windows editor
#                 reads: no Markdown, CRLF line ends, UTF-8 with a BOM.
# Where the web app is published (WEB_APP_ADDRESS, may be empty), the guides
# name it: <!-- published: ... --> holds the text for an address, and
# <!-- unpublished -->...<!-- /unpublished --> the text without one.
# The download files are named with VERSION, project()'s version, whatever
# version README.md names them with; MODE=versions only checks that the two
# agree, and that the guides name the page's browsers as web/browsers.cmake
# states them.
# Every marker must be closed, and none may be left in what is written: a
# text is never kept or dropped by a marker that was not understood.
# Usage: cmake -DMODE=... -DINPUT=README.md -DOUTPUT=... -DVERSION=... [-DWEB_APP_ADDRESS=...] -P user_guide.cmake

include("${CMAKE_CURRENT_LIST_DIR}/split_block.cmake")

# Each block from `open` to `close` is replaced by its inside (KEEP), by
# its inside without the white space around it after a blank (JOIN), or by
# nothing (DROP).
function(each_block text_var open close what)
  set(text "${${text_var}}")
  set(done "")
  while(TRUE)
    split_block("${text}" "${open}" "${close}" found before inside after)
    if(NOT found)
      break()
    endif()
    if(what STREQUAL "KEEP")
      string(APPEND done "${before}${inside}")
    elseif(what STREQUAL "JOIN")
      string(STRIP "${inside}" inside)
      string(APPEND done "${before} ${inside}")
    else()
      string(APPEND done "${before}")
    endif()
    set(text "${after}")
  endwhile()
  set(${text_var} "${done}${text}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" text)
set(download_name "(lange-Adressen-|lange-adressen_)([0-9]+\\.[0-9]+\\.[0-9]+)")
if(MODE STREQUAL "versions")
  string(REGEX MATCHALL "${download_name}" names "${text}")
  list(FILTER names EXCLUDE REGEX "[-_]${VERSION}$")
  if(names)
    list(REMOVE_DUPLICATES names)
    message(FATAL_ERROR "${INPUT} names downloads with another version than ${VERSION}: ${names}")
  endif()
  include("${CMAKE_CURRENT_LIST_DIR}/../web/browsers.cmake")
  string(REGEX REPLACE "[ \n]+" " " words "${text}")
  foreach(sentence "braucht ${BROWSERS_DE};" "needs ${BROWSERS_EN};")
    string(FIND "${words}" "${sentence}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${INPUT} does not say \"${sentence}\", as web/browsers.cmake has it")
    endif()
  endforeach()
  return()
endif()
string(REGEX REPLACE "${download_name}" "\\1${VERSION}" text "${text}")

# The text for a published web app follows its sentence.
if(WEB_APP_ADDRESS)
  each_block(text "<!-- published:" "-->" JOIN)
  each_block(text "<!-- unpublished -->" "<!-- /unpublished -->" DROP)
else()
  each_block(text "<!-- published:" "-->" DROP)
  each_block(text "<!-- unpublished -->" "<!-- /unpublished -->" KEEP)
endif()
string(REPLACE "@WEB_APP_ADDRESS@" "${WEB_APP_ADDRESS}" text "${text}")

each_block(text "<!-- builders -->\n" "<!-- /builders -->\n" DROP)
if(MODE STREQUAL "windows")
  split_block("${text}" "<!-- guide -->\n" "<!-- /guide -->\n" found before text after)
  if(NOT found)
    message(FATAL_ERROR "${INPUT}: no <!-- guide --> block")
  endif()
  each_block(text "<!-- linux -->\n" "<!-- /linux -->\n" DROP)
else()
  each_block(text "<!-- guide -->\n" "<!-- /guide -->\n" KEEP)
  each_block(text "<!-- linux -->\n" "<!-- /linux -->\n" KEEP)
endif()
string(FIND "${text}" "<!--" left)
if(NOT left EQUAL -1)
  string(SUBSTRING "${text}" ${left} 60 marker)
  message(FATAL_ERROR "${INPUT}: a marker that was not understood is left: ${marker}")
endif()
if(MODE STREQUAL "windows")
  # Headings, emphasis, code marks and a table's rule go; the words stay.
  string(REGEX REPLACE "(^|\n)#+ " "\\1" text "${text}")
  string(REGEX REPLACE "\n\\|[-|]+\\|\n" "\n" text "${text}")
  string(REPLACE "**" "" text "${text}")
  string(REPLACE "`" "" text "${text}")
  string(REGEX REPLACE "(^|[ \n])\\*([^*\n]+)\\*" "\\1\\2" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 bom)
  set(text "${bom}${text}")
endif()
file(WRITE "${OUTPUT}" "${text}")
