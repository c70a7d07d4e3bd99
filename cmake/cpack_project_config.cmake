# Read by cpack before each generator packs: the time every member carries,
# and the setup's own name beside the zip's.
include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-Setup")
endif()
