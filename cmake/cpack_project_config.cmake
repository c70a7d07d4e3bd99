# Read by cpack before each generator packs: the time every member carries,
# as configuring worked it out, unless the caller sets it now; and the
# setup's own name beside the zip's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_LANGE_ADRESSEN_SOURCE_DATE_EPOCH}")
endif()
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-Setup")
endif()
