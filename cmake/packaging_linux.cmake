# The Linux tree that the .tar.gz and the .deb install: the program, its
# documentation with the page, the menu entries, what software centres list
# and the icons; and the .deb's own settings.
include(GNUInstallDirs)
# Debian names the documentation folder after the package, in lower case.
set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/lange-adressen")
install(TARGETS lange-Adressen RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Whoever types the package's name finds the program (and its manual page:
# packaging_manuals.cmake).
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/links")
file(CREATE_LINK lange-Adressen "${PROJECT_BINARY_DIR}/links/lange-adressen" SYMBOLIC)
install(FILES "${PROJECT_BINARY_DIR}/links/lange-adressen" DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${user_guide}" LICENSE DESTINATION "${doc_dir}")
# The page lies with the documentation: browsers confined as snaps are
# (Ubuntu's Firefox and Chromium) read the host's files only in the user's
# home and in /usr/share/doc. Nothing the program runs needs it; it is a
# second front end for whoever opens it, as a manual's HTML pages are.
if(LANGE_ADRESSEN_WEB_PAGE)
  install(FILES "${web_page}" DESTINATION "${doc_dir}")
endif()

# Menu entries, the program in a terminal, each entry of
# packaging_entries.cmake and the page in the browser, with the project's
# icon; and what software centres list, dated with the release's day.
# The long description, for the Debian package and the AppStream data
# alike, in English; the AppStream data's German beside it. Each border with
# an entry of its own below none's, for whose stations the program names
# long values where others send short addresses, has a sentence with them
# (DESCRIPTION_BORDERS_EN, one a line, and _DE).
set(DESCRIPTION_BORDERS_EN "")
set(DESCRIPTION_BORDERS_DE "")
foreach(border_key IN LISTS BORDER_ENTRIES)
  if(BORDER_${border_key}_HIGHEST LESS BORDER_NONE_HIGHEST)
    set(first_long "${BORDER_${border_key}_FIRST_LONG}")
    list(APPEND DESCRIPTION_BORDERS_EN
         "For command stations that send ${first_long} and above as long addresses
(${BORDER_${border_key}_GLOSS}),
it names the values of a long address for the addresses ${first_long} to ${BORDER_NONE_HIGHEST}.")
    list(APPEND DESCRIPTION_BORDERS_DE "Für Zentralen, die
      schon ab ${first_long} lange Adressen senden (${BORDER_${border_key}_LABEL}),
      nennt es für die Adressen ${first_long} bis ${BORDER_NONE_HIGHEST} die Werte einer langen Adresse.")
  endif()
endforeach()
list(JOIN DESCRIPTION_BORDERS_EN "\n" DESCRIPTION_BORDERS_EN)
list(JOIN DESCRIPTION_BORDERS_DE "\n      " DESCRIPTION_BORDERS_DE)
if(NOT DESCRIPTION_BORDERS_EN STREQUAL "")
  string(APPEND DESCRIPTION_BORDERS_EN " ")
  string(PREPEND DESCRIPTION_BORDERS_DE " ")
endif()
set(DESCRIPTION_LONG
    "A program with a German dialogue for model-railway hobbyists who set up
DCC locomotive decoders. Given the address a locomotive is to get and its
CV 29, it names the values to write into CV 1, or CV 17 and CV 18, and
into CV 29 only if that must change; given CV 29, CV 1 or CV 17 and CV 18
as read off a decoder, it names the address the locomotive responds to.
${DESCRIPTION_BORDERS_EN}Where
no source says how a command station sends them, it leads the user through
a trial with one locomotive that finds out. It talks
to no hardware: the CVs are read and written with the user's own
equipment. It runs in a terminal, and as a web page in the browser.")
configure_file(desktop/org.example.lange_adressen.metainfo.xml.in desktop/org.example.lange_adressen.metainfo.xml @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/desktop/org.example.lange_adressen.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
configure_file(desktop/lange-adressen.desktop.in desktop/lange-adressen.desktop @ONLY)
list(TRANSFORM entry_menu_entries PREPEND "${PROJECT_BINARY_DIR}/" OUTPUT_VARIABLE menu_entries)
# The browser's entry only where the tree ships the page it opens.
if(LANGE_ADRESSEN_WEB_PAGE)
  list(APPEND menu_entries desktop/lange-adressen-browser.desktop)
endif()
install(FILES "${PROJECT_BINARY_DIR}/desktop/lange-adressen.desktop" ${menu_entries}
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
set(icons "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor")
install(FILES icon/icon.svg DESTINATION "${icons}/scalable/apps" RENAME lange-adressen.svg)
foreach(size IN ITEMS 192 512)
  install(FILES icon/icon-${size}.png DESTINATION "${icons}/${size}x${size}/apps" RENAME lange-adressen.png)
endforeach()

set(CPACK_GENERATOR TGZ DEB)
set(CPACK_DEBIAN_PACKAGE_NAME lange-adressen)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the browser's menu entry runs; the libraries are added to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS sensible-utils)
# CPack names the build machine's architecture; a cross build names its target's.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
elseif(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${DESCRIPTION_LONG}")
