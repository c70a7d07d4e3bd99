# The web page ships beside the program: the web preset's page, built with
# this tree's closing address, as web_page.
if(LANGE_ADRESSEN_WEB_PAGE)
  include(ExternalProject)
  # Trees that ship the page may share the tree it is built in, which then
  # builds it once. Each build configures that tree anew with its own
  # closing address, which costs a second and keeps a shared tree right.
  set(WEB_PAGE_TREE "${PROJECT_BINARY_DIR}/web-page" CACHE PATH "Where the shipped page is built")
  set(web_page "${WEB_PAGE_TREE}/lange-Adressen.html")
  ExternalProject_Add(
    web_page
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${WEB_PAGE_TREE}"
    CONFIGURE_COMMAND ""
    BUILD_COMMAND "${CMAKE_COMMAND}" -S "${PROJECT_SOURCE_DIR}" -B "${WEB_PAGE_TREE}" --preset web
                  "-DCLOSING_WEB_ADDRESS=${CLOSING_WEB_ADDRESS}" -DBUILD_TESTING=OFF
    COMMAND "${CMAKE_COMMAND}" --build "${WEB_PAGE_TREE}" --target lange-Adressen-page
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${web_page}"
    INSTALL_COMMAND "")
endif()
