# Each menu entry beyond the program's own (ENTRIES, cmake/borders.cmake:
# each border's with one in the borders' data, and the trial's) gets, from
# templates filled in once per entry, a starter that a double click in the
# Windows zip opens, a Linux menu entry and a Start-menu shortcut;
# web/app/app_folder.cmake gives it the manifest's. The starters are made
# in every tree, so that the native tests check them too.
#   entry_starters      the starters, in name order
#   entry_menu_entries  the Linux menu entries, below the build tree
#   entry_shortcuts     the Start menu's: name|target|arguments|description
set(entry_starters "")
set(entry_menu_entries "")
set(entry_shortcuts "")
foreach(key IN LISTS ENTRIES)
  set(name "${ENTRY_${key}_NAME}")
  set(argument "${ENTRY_${key}_ARGUMENT}")
  set(label "${ENTRY_${key}_LABEL}")
  set(gloss "${ENTRY_${key}_GLOSS}")
  set(keywords "${ENTRY_${key}_KEYWORDS}")
  set(starter "lange-Adressen-${ENTRY_${key}_FILE}.cmd")
  configure_file(windows/lange-Adressen-entry.cmd.in "${starter}" @ONLY NEWLINE_STYLE CRLF)
  list(APPEND entry_starters "${starter}")
  if(NOT WIN32)
    set(menu_entry "desktop/lange-adressen-${ENTRY_${key}_FILE}.desktop")
    configure_file(desktop/lange-adressen-entry.desktop.in "${menu_entry}" @ONLY)
    list(APPEND entry_menu_entries "${menu_entry}")
  endif()
  list(APPEND entry_shortcuts "lange-Adressen (${name})|lange-Adressen.exe|${argument}|${ENTRY_${key}_DESCRIPTION}")
endforeach()
list(SORT entry_starters)
