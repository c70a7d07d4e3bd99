# Checks the borders' texts as this build made them: the rows of --help and
# every shipped text that names a border, each against the borders' data,
# read here on its own. The words around the data's fields are written out
# here, so that a changed text fails too until its expectation is changed.
#   PROGRAM, EMULATOR  the program, run with --help
#   BUILD              the build tree, which holds the configured texts
#   FILES              the files below BUILD to check; a file this build
#                      does not make (the menus, on Windows) is not named
#   BORDERS            the borders' data, dialogue/border_states.txt
cmake_minimum_required(VERSION 3.25)

# Each state's fields by its typed form, "none" for the state without one;
# typed_forms in the data's order.
file(STRINGS "${BORDERS}" states REGEX "^[^#]")
set(typed_forms "")
foreach(state IN LISTS states)
  string(REPLACE "|" ";" fields "${state}")
  list(GET fields 1 typed)
  if(typed STREQUAL "")
    set(typed none)
  else()
    list(APPEND typed_forms "${typed}")
  endif()
  list(GET fields 2 highest_${typed})
  list(GET fields 4 label_${typed})
  list(GET fields 5 gloss_${typed})
  list(GET fields 6 entry_${typed})
  list(GET fields 7 words_${typed})
endforeach()

# Each file and what it must hold: in a manual page or the XML, which wrap
# their lines, a run of words; elsewhere a whole line. A menu entry's search
# words beyond the program's stand apart, in keywords_of_FILE, since a list
# cannot hold their ";".
set(expected_desktop/lange-adressen-ausprobieren.desktop
    "Name=lange-Adressen (Grenze ausprobieren)"
    "Comment=Find the boundary of your command station with one locomotive"
    "Comment[de]=Die Grenze Ihrer Zentrale mit einer Lok herausfinden" "Exec=lange-Adressen --ausprobieren")
set(keywords_of_desktop/lange-adressen-ausprobieren.desktop "Grenze;ausprobieren;")
set(expected_lange-Adressen-ausprobieren.cmd "@title lange-Adressen (Grenze ausprobieren)"
    "@\"%~dp0lange-Adressen.exe\" --ausprobieren")
set(expected_desktop/org.example.lange_adressen.metainfo.xml "")
set(expected_CPackConfig.cmake "")
set(expected_man/lange-Adressen.1 "“${label_none}” (${gloss_none})")
set(expected_man/de/lange-Adressen.1 "„${label_none}“")
foreach(typed IN LISTS typed_forms)
  # Each border in the manual pages' lists, after its typed form.
  list(APPEND expected_man/lange-Adressen.1 ".B ${typed} “${label_${typed}}”: ${gloss_${typed}}")
  list(APPEND expected_man/de/lange-Adressen.1 ".B ${typed} ${label_${typed}}")
  if(entry_${typed} STREQUAL "")
    continue()
  endif()
  # Each border's menu entry, starter and search words.
  math(EXPR first_long "${highest_${typed}} + 1")
  set(for_en "For command stations that send ${first_long} and above as long addresses: ${gloss_${typed}}")
  set(for_de "Für Zentralen, die ab ${first_long} lange Adressen senden: ${label_${typed}}")
  set(expected_desktop/lange-adressen-kurz-bis-${typed}.desktop
      "Name=lange-Adressen (${entry_${typed}})" "Comment=${for_en}" "Comment[de]=${for_de}"
      "Exec=lange-Adressen --kurz-bis=${typed}")
  set(keywords_of_desktop/lange-adressen-kurz-bis-${typed}.desktop "")
  if(NOT words_${typed} STREQUAL "")
    string(REPLACE " " ";" keywords_of_desktop/lange-adressen-kurz-bis-${typed}.desktop "${words_${typed}};")
  endif()
  set(expected_lange-Adressen-kurz-bis-${typed}.cmd "@rem ${for_en}." "@title lange-Adressen (${entry_${typed}})"
      "@\"%~dp0lange-Adressen.exe\" --kurz-bis=${typed}")
  # The package's description names the stations of each border with an
  # entry below none's.
  if(highest_${typed} LESS highest_none)
    list(APPEND expected_desktop/org.example.lange_adressen.metainfo.xml "long addresses (${gloss_${typed}}), it names"
         "lange Adressen senden (${label_${typed}}), nennt es")
    list(APPEND expected_CPackConfig.cmake "(${gloss_${typed}}),")
  endif()
endforeach()
# The remark of the border without a short address, written out, so that a
# changed remark fails here.
list(APPEND expected_man/lange-Adressen.1 "“${label_0}”: ${gloss_0}, from 1 on.")
list(APPEND expected_man/de/lange-Adressen.1 "${label_0}, ab 1.")

execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
string(REPLACE "\r\n" "\n" help "${help}")
set(failures "")
if(NOT status EQUAL 0)
  string(APPEND failures "--help ended with ${status}\n")
endif()
# The rows under --kurz-bis: each border's typed form, padded to five
# columns, and label, then the label of the run without the option.
set(indent "                      ")
set(rows "")
foreach(typed IN LISTS typed_forms)
  string(LENGTH "${typed}" width)
  math(EXPR width "5 - ${width}")
  string(REPEAT " " ${width} padding)
  list(APPEND rows "${typed}${padding}${label_${typed}}")
endforeach()
foreach(row IN LISTS rows ITEMS "${label_none}")
  string(FIND "${help}" "\n${indent}${row}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "--help has no row \"${row}\"\n")
  endif()
endforeach()

foreach(file IN LISTS FILES)
  file(READ "${BUILD}/${file}" text)
  string(REPLACE "\r\n" "\n" text "\n${text}")
  if(file MATCHES "[.](1|xml)$")
    # A manual page breaks its lines where it likes and writes its quotes as
    # escapes.
    string(REGEX REPLACE "[ \n]+" " " text "${text}")
    string(REPLACE "\\(lq" "“" text "${text}")
    string(REPLACE "\\(rq" "”" text "${text}")
    string(REPLACE "\\(Bq" "„" text "${text}")
    set(around "")
  else()
    set(around "\n")
  endif()
  if(NOT DEFINED expected_${file})
    string(APPEND failures "nothing expected of ${file}\n")
  endif()
  foreach(line IN LISTS expected_${file})
    string(FIND "${text}" "${around}${line}${around}" at)
    if(at EQUAL -1)
      string(APPEND failures "${file} lacks \"${line}\"\n")
    endif()
  endforeach()
  if(DEFINED keywords_of_${file})
    set(keywords "${keywords_of_${file}}")
    string(FIND "${text}" "\nKeywords=DCC;decoder;locomotive;address;CV;model railway;${keywords}\n" at_en)
    string(FIND "${text}" "\nKeywords[de]=DCC;Decoder;Lok;Lokadresse;CV;Modellbahn;${keywords}\n" at_de)
    if(at_en EQUAL -1 OR at_de EQUAL -1)
      string(APPEND failures "${file} lacks the search words ${keywords}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
