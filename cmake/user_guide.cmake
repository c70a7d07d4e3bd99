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
# agree.
# Usage: cmake -DMODE=... -DINPUT=README.md -DOUTPUT=... -DVERSION=... [-DWEB_APP_ADDRESS=...] -P user_guide.cmake

# Drops every block between <!-- name --> and <!-- /name -->, the markers'
# lines included.
function(drop_blocks text_var name)
  set(text "${${text_var}}")
  while(TRUE)
    string(FIND "${text}" "<!-- ${name} -->\n" begin)
    if(begin EQUAL -1)
      break()
    endif()
    string(FIND "${text}" "<!-- /${name} -->\n" end)
    if(end LESS begin)
      message(FATAL_ERROR "${INPUT}: <!-- ${name} --> is not closed")
    endif()
    string(LENGTH "<!-- /${name} -->\n" marker)
    math(EXPR end "${end} + ${marker}")
    string(SUBSTRING "${text}" 0 ${begin} before)
    string(SUBSTRING "${text}" ${end} -1 after)
    set(text "${before}${after}")
  endwhile()
  set(${text_var} "${text}" PARENT_SCOPE)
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
  return()
endif()
string(REGEX REPLACE "${download_name}" "\\1${VERSION}" text "${text}")
if(WEB_APP_ADDRESS)
  string(REGEX REPLACE "<!-- unpublished -->[^<]*<!-- /unpublished -->" "" text "${text}")
  string(REGEX REPLACE "<!-- published:[ \n]*([^>]*[^ \n>])[ \n]*-->" " \\1" text "${text}")
  string(REPLACE "@WEB_APP_ADDRESS@" "${WEB_APP_ADDRESS}" text "${text}")
else()
  string(REGEX REPLACE "<!-- published:[^>]*-->" "" text "${text}")
  string(REGEX REPLACE "<!-- /?unpublished -->" "" text "${text}")
endif()
drop_blocks(text builders)
if(MODE STREQUAL "windows")
  string(FIND "${text}" "<!-- guide -->\n" begin)
  string(FIND "${text}" "<!-- /guide -->\n" end)
  if(begin EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "${INPUT}: no <!-- guide --> block")
  endif()
  string(LENGTH "<!-- guide -->\n" marker)
  math(EXPR begin "${begin} + ${marker}")
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${text}" ${begin} ${length} text)
  drop_blocks(text linux)
  # Headings, emphasis and code marks go; the words stay.
  string(REGEX REPLACE "(^|\n)#+ " "\\1" text "${text}")
  string(REPLACE "**" "" text "${text}")
  string(REPLACE "`" "" text "${text}")
  string(REGEX REPLACE "(^|[ \n])\\*([^*\n]+)\\*" "\\1\\2" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 bom)
  set(text "${bom}${text}")
else()
  string(REGEX REPLACE "<!-- /?[a-z]+ -->\n" "" text "${text}")
endif()
file(WRITE "${OUTPUT}" "${text}")
