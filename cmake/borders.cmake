# Reads the command station's borders from dialogue/border_states.txt, for
# the build and for the scripts that configure texts: for each state
# BORDER_<KEY>_LABEL, _GLOSS and _ENTRY, KEY its typed form or NONE; and
# BORDER_ENUM, BORDER_TABLE and BORDER_COUNT for the C++ table.
set(BORDER_STATES_FILE "${CMAKE_CURRENT_LIST_DIR}/../dialogue/border_states.txt")
file(STRINGS "${BORDER_STATES_FILE}" border_lines REGEX "^[^#]")
set(BORDER_NAMES "")
set(BORDER_ENUM "")
set(BORDER_TABLE "")
foreach(border_line IN LISTS border_lines)
  # Each field stands in C++ strings, roff, XML, JSON, desktop entries and
  # cmd lines as it is: nothing any of them would read as markup.
  if(NOT border_line MATCHES
     "^([a-z0-9_]+)\\|([0-9]*)\\|([0-9]+)\\|([A-Za-z0-9 ,.]*)\\|([A-Za-z0-9 ,.:()/-]+)\\|([A-Za-z0-9 ,.:()/-]+)\\|([a-z0-9 ]*)$")
    message(FATAL_ERROR "${BORDER_STATES_FILE}: not a state: ${border_line}")
  endif()
  set(border_key "${CMAKE_MATCH_2}")
  if(border_key STREQUAL "")
    set(border_key NONE)
  endif()
  if(DEFINED BORDER_${border_key}_LABEL OR "${CMAKE_MATCH_1}" IN_LIST BORDER_NAMES)
    message(FATAL_ERROR "${BORDER_STATES_FILE}: two states named ${CMAKE_MATCH_1} or typed ${CMAKE_MATCH_2}")
  endif()
  set(BORDER_${border_key}_LABEL "${CMAKE_MATCH_5}")
  set(BORDER_${border_key}_GLOSS "${CMAKE_MATCH_6}")
  set(BORDER_${border_key}_ENTRY "${CMAKE_MATCH_7}")
  list(APPEND BORDER_NAMES "${CMAKE_MATCH_1}")
  string(APPEND BORDER_ENUM " ${CMAKE_MATCH_1},")
  string(APPEND BORDER_TABLE "    {Border::${CMAKE_MATCH_1}, ${CMAKE_MATCH_3}, \"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_4}\",\n"
         "     \"${CMAKE_MATCH_5}\"},\n")
endforeach()
list(LENGTH BORDER_NAMES BORDER_COUNT)
list(GET BORDER_NAMES 0 border_first)
if(NOT border_first STREQUAL "none" OR NOT DEFINED BORDER_NONE_LABEL)
  message(FATAL_ERROR "${BORDER_STATES_FILE}: the state none, with no typed form, comes first")
endif()
