# The time of every member of every package, after reproducible-builds.org:
# the caller's SOURCE_DATE_EPOCH, else the last commit's time (from git, or
# in a source release from cmake/source-date, which git archive fills in),
# else a fixed date. cpack reads this file before it packs; configuring reads it too, to
# warn where a checkout's date cannot be read.
set(fallback_date "2026-12-16 09:00 UTC")
set(fallback_epoch 1797411600)
# cpack knows no project, only what CPackConfig.cmake hands on.
if(DEFINED PROJECT_SOURCE_DIR)
  set(configuring TRUE)
  set(source_dir "${PROJECT_SOURCE_DIR}")
else()
  set(configuring FALSE)
  set(source_dir "${CPACK_LANGE_ADRESSEN_SOURCE_DIR}")
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(GIT git)
  set(commit_time "")
  if(GIT AND EXISTS "${source_dir}/.git")
    execute_process(
      COMMAND "${GIT}" log -1 --format=%ct
      WORKING_DIRECTORY "${source_dir}"
      OUTPUT_VARIABLE commit_time
      ERROR_VARIABLE git_error
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    # Such as a checkout that git will not read ("dubious ownership").
    if(NOT commit_time MATCHES "^[0-9]+$" AND configuring)
      string(REGEX REPLACE "\n.*" "" git_error "${git_error}")
      message(WARNING "The packages carry the fixed date ${fallback_date}: git cannot read the last "
                      "commit's date in ${source_dir}: ${git_error}")
    endif()
  endif()
  if(NOT commit_time MATCHES "^[0-9]+$" AND NOT EXISTS "${source_dir}/.git"
     AND EXISTS "${source_dir}/cmake/source-date")
    file(STRINGS "${source_dir}/cmake/source-date" commit_time LIMIT_COUNT 1)
  endif()
  if(NOT commit_time MATCHES "^[0-9]+$")
    set(commit_time ${fallback_epoch})
  endif()
  if(NOT configuring)
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
