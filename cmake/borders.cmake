# Reads the command station's borders from dialogue/border_states.txt, for
# the build and for the scripts that configure texts: for each state
# BORDER_<KEY>_HIGHEST, _FIRST_LONG (the lowest address sent long), _LABEL,
# _GLOSS, _ENTRY and _WORDS, KEY its typed form or NONE; BORDER_TYPED, the typed forms in the table's order; and
# BORDER_ENUM, BORDER_TABLE, BORDER_LABELS and BORDER_COUNT for the C++ table.
set(BORDER_STATES_FILE "${CMAKE_CURRENT_LIST_DIR}/../dialogue/border_states.txt")
file(STRINGS "${BORDER_STATES_FILE}" border_lines REGEX "^[^#]")
set(BORDER_NAMES "")
set(BORDER_ENUM "")
set(BORDER_TABLE "")
set(BORDER_LABELS "")
set(BORDER_ENTRIES "")
set(BORDER_TYPED "")
foreach(border_line IN LISTS border_lines)
  # Each field stands in C++ strings, roff, XML, JSON, desktop entries and
  # cmd lines as it is: nothing any of them would read as markup.
  if(NOT border_line MATCHES
     "^([a-z0-9_]+)\\|([0-9]*)\\|([0-9]+)\\|([A-Za-z0-9 ,.]*)\\|([A-Za-z0-9 ,.:()/-]+)\\|([A-Za-z0-9 ,.:()/-]+)\\|([a-z0-9 ]*)\\|([A-Za-z0-9 ]*)$")
    message(FATAL_ERROR "${BORDER_STATES_FILE}: not a state: ${border_line}")
  endif()
  # --help's column of typed forms is three digits wide.
  string(LENGTH "${CMAKE_MATCH_2}" typed_width)
  if(typed_width GREATER 3)
    message(FATAL_ERROR "${BORDER_STATES_FILE}: the typed form ${CMAKE_MATCH_2} is wider than three digits")
  endif()
  set(border_key "${CMAKE_MATCH_2}")
  if(border_key STREQUAL "")
    set(border_key NONE)
  endif()
  if(DEFINED BORDER_${border_key}_LABEL OR "${CMAKE_MATCH_1}" IN_LIST BORDER_NAMES)
    message(FATAL_ERROR "${BORDER_STATES_FILE}: two states named ${CMAKE_MATCH_1} or typed ${CMAKE_MATCH_2}")
  endif()
  set(BORDER_${border_key}_HIGHEST "${CMAKE_MATCH_3}")
  math(EXPR BORDER_${border_key}_FIRST_LONG "${CMAKE_MATCH_3} + 1")
  set(BORDER_${border_key}_LABEL "${CMAKE_MATCH_5}")
  set(BORDER_${border_key}_GLOSS "${CMAKE_MATCH_6}")
  set(BORDER_${border_key}_ENTRY "${CMAKE_MATCH_7}")
  set(BORDER_${border_key}_WORDS "${CMAKE_MATCH_8}")
  # BORDER_ENTRIES: the keys of the states with a menu entry of their own,
  # which starts the program with the state's typed form.
  if(NOT BORDER_${border_key}_ENTRY STREQUAL "")
    if(border_key STREQUAL "NONE")
      message(FATAL_ERROR "${BORDER_STATES_FILE}: none has no typed form to start an entry with")
    endif()
    list(APPEND BORDER_ENTRIES "${border_key}")
  endif()
  if(NOT border_key STREQUAL "NONE")
    list(APPEND BORDER_TYPED "${border_key}")
  endif()
  list(APPEND BORDER_NAMES "${CMAKE_MATCH_1}")
  string(APPEND BORDER_ENUM " ${CMAKE_MATCH_1},")
  string(APPEND BORDER_TABLE "    {Border::${CMAKE_MATCH_1}, ${CMAKE_MATCH_3}, \"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_4}\", \"${CMAKE_MATCH_7}\"},\n")
  string(APPEND BORDER_LABELS "    \"${CMAKE_MATCH_5}\",\n")
  # Last, since MATCHES sets CMAKE_MATCH_ anew. A desktop entry's search
  # words: none empty between two blanks, and only where there is an entry.
  if(NOT BORDER_${border_key}_WORDS MATCHES "^([A-Za-z0-9]+( [A-Za-z0-9]+)*)?$"
     OR (BORDER_${border_key}_ENTRY STREQUAL "" AND NOT BORDER_${border_key}_WORDS STREQUAL ""))
    message(FATAL_ERROR "${BORDER_STATES_FILE}: search words that are not an entry's: ${border_line}")
  endif()
endforeach()
list(LENGTH BORDER_NAMES BORDER_COUNT)
list(GET BORDER_NAMES 0 border_first)
if(NOT border_first STREQUAL "none" OR NOT DEFINED BORDER_NONE_LABEL)
  message(FATAL_ERROR "${BORDER_STATES_FILE}: the state none, with no typed form, comes first")
endif()

# The menu entries beyond the program's own, each made as every other is
# (packaging_entries.cmake, web/app/app_folder.cmake): ENTRIES holds their
# keys, and for each key ENTRY_<KEY>_NAME, the name after "lange-Adressen";
# _FILE, its files' suffix; _ARGUMENT, what it starts the program with;
# _FRAGMENT, what it opens the page at; _DESCRIPTION, what the Start menu
# and the web app show of it; _LABEL and _GLOSS, what it is for, in German
# and English; _KEYWORDS, the menus' search words beyond the program's, as
# a desktop entry lists them; _SESSION, the recorded session it plays.
# Each border's entry from the borders' data, then the trial's.
set(ENTRIES "")
foreach(border_key IN LISTS BORDER_ENTRIES)
  set(ENTRY_${border_key}_NAME "${BORDER_${border_key}_ENTRY}")
  set(ENTRY_${border_key}_FILE "kurz-bis-${border_key}")
  set(ENTRY_${border_key}_ARGUMENT "--kurz-bis=${border_key}")
  set(ENTRY_${border_key}_FRAGMENT "kurz-bis=${border_key}")
  set(ENTRY_${border_key}_DESCRIPTION "${BORDER_${border_key}_LABEL}")
  set(ENTRY_${border_key}_LABEL
      "Für Zentralen, die ab ${BORDER_${border_key}_FIRST_LONG} lange Adressen senden: ${BORDER_${border_key}_LABEL}")
  set(ENTRY_${border_key}_GLOSS
      "For command stations that send ${BORDER_${border_key}_FIRST_LONG} and above as long addresses: ${BORDER_${border_key}_GLOSS}")
  set(ENTRY_${border_key}_KEYWORDS "")
  if(NOT BORDER_${border_key}_WORDS STREQUAL "")
    string(REPLACE " " ";" border_words "${BORDER_${border_key}_WORDS};")
    set(ENTRY_${border_key}_KEYWORDS "${border_words}")
  endif()
  set(ENTRY_${border_key}_SESSION "border_${border_key}")
  list(APPEND ENTRIES "${border_key}")
endforeach()
set(ENTRY_TRIAL_NAME "Grenze ausprobieren")
set(ENTRY_TRIAL_FILE "ausprobieren")
set(ENTRY_TRIAL_ARGUMENT "--ausprobieren")
set(ENTRY_TRIAL_FRAGMENT "ausprobieren")
set(ENTRY_TRIAL_DESCRIPTION "Die Grenze Ihrer Zentrale mit einer Lok herausfinden")
set(ENTRY_TRIAL_LABEL "${ENTRY_TRIAL_DESCRIPTION}")
set(ENTRY_TRIAL_GLOSS "Find the boundary of your command station with one locomotive")
set(ENTRY_TRIAL_KEYWORDS "Grenze;ausprobieren;")
set(ENTRY_TRIAL_SESSION "trial_99")
list(APPEND ENTRIES TRIAL)

# The manual pages' list of the borders, as --help lists them, in German
# (BORDER_MAN_DE) and in English (BORDER_MAN_EN), with how many there are
# (BORDER_MAN_COUNT_DE, _EN) and the values an error names, "127, 99 oder 0"
# (BORDER_MAN_VALUES_DE, _EN). A label opens a roff line: no request.
set(border_count_words_de zwei drei vier "f\\(:unf" sechs sieben acht neun)
set(border_count_words_en two three four five six seven eight nine)
set(BORDER_MAN_DE "")
set(BORDER_MAN_EN "")
set(border_item ".TP 5")
foreach(border_key IN LISTS BORDER_TYPED)
  if(BORDER_${border_key}_LABEL MATCHES "^[^A-Za-z0-9]")
    message(FATAL_ERROR "${BORDER_STATES_FILE}: the label of ${border_key} begins with neither letter nor digit")
  endif()
  set(border_same_de "")
  set(border_same_en "")
  # One with no short address says where the long ones begin; one that
  # computes as none says that it does.
  if(BORDER_${border_key}_HIGHEST LESS 1)
    set(border_from_de ", ab ${BORDER_${border_key}_FIRST_LONG}")
    set(border_from_en ", from ${BORDER_${border_key}_FIRST_LONG} on")
  else()
    set(border_from_de "")
    set(border_from_en "")
  endif()
  if(BORDER_${border_key}_HIGHEST EQUAL BORDER_NONE_HIGHEST)
    set(border_same_de "\nRechnet genau wie ohne die Option, nennt aber die Grenze und gibt die\nHinweise beim Auslesen.")
    set(border_same_en "\nIt computes exactly as without the option, but names the boundary and\ngives the hints when reading out.")
  endif()
  string(APPEND BORDER_MAN_DE "${border_item}\n.B ${border_key}\n${BORDER_${border_key}_LABEL}${border_from_de}.${border_same_de}\n")
  string(APPEND BORDER_MAN_EN "${border_item}\n.B ${border_key}\n\\(lq${BORDER_${border_key}_LABEL}\\(rq: "
         "${BORDER_${border_key}_GLOSS}${border_from_en}.${border_same_en}\n")
  set(border_item ".TP")
endforeach()
string(REGEX REPLACE "\n$" "" BORDER_MAN_DE "${BORDER_MAN_DE}")
string(REGEX REPLACE "\n$" "" BORDER_MAN_EN "${BORDER_MAN_EN}")
list(LENGTH BORDER_TYPED border_typed_count)
math(EXPR border_word "${border_typed_count} - 2")
if(border_word LESS 0)
  message(FATAL_ERROR "${BORDER_STATES_FILE}: fewer than two borders to choose")
endif()
list(GET border_count_words_de ${border_word} BORDER_MAN_COUNT_DE)
list(GET border_count_words_en ${border_word} BORDER_MAN_COUNT_EN)
set(border_typed_forms "${BORDER_TYPED}")
list(POP_BACK border_typed_forms border_last)
list(JOIN border_typed_forms ", " border_joined)
set(BORDER_MAN_VALUES_DE "${border_joined} oder ${border_last}")
set(BORDER_MAN_VALUES_EN "${border_joined} or ${border_last}")
