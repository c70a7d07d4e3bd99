# The time of every member of every package, after reproducible-builds.org:
# the caller's SOURCE_DATE_EPOCH, else the last commit's time, else a fixed
# date. cpack reads this file before it packs.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY "${CPACK_LANGE_ADRESSEN_SOURCE_DIR}"
    OUTPUT_VARIABLE commit_time
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(NOT commit_time MATCHES "^[0-9]+$")
    set(commit_time 1797411600) # 2026-12-16 09:00 UTC, the first release
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
endif()
