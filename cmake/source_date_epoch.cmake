# The time every member of every package carries, after reproducible-builds.org:
# the builder's SOURCE_DATE_EPOCH, else the last commit's time (from git, or
# in a source release from cmake/source-date, which git archive fills in),
# else a fixed date. Worked out once, when configuring: cpack is handed it
# (cpack_project_config.cmake), and its day, `release_date`, dates the
# AppStream data and the manual pages.
set(fallback_date "2026-12-16 09:00 UTC")
set(fallback_epoch 1797411600)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(source_date_epoch "")
  if(EXISTS "${PROJECT_SOURCE_DIR}/.git")
    find_program(GIT git)
    if(GIT)
      execute_process(
        COMMAND "${GIT}" log -1 --format=%ct
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE source_date_epoch
        ERROR_VARIABLE git_error
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    else()
      set(git_error "git is not installed (Debian's package git)")
    endif()
    # Such as a checkout that git will not read ("dubious ownership"), or
    # no git at all.
    if(NOT source_date_epoch MATCHES "^[0-9]+$")
      string(REGEX REPLACE "\n.*" "" git_error "${git_error}")
      message(WARNING "The packages carry the fixed date ${fallback_date}: git cannot read the last "
                      "commit's date in ${PROJECT_SOURCE_DIR}: ${git_error}")
    endif()
  elseif(EXISTS "${PROJECT_SOURCE_DIR}/cmake/source-date")
    file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/source-date" source_date_epoch LIMIT_COUNT 1)
    # A copy of a checkout's files holds git archive's placeholder.
    if(NOT source_date_epoch MATCHES "^[0-9]+$")
      message(WARNING "The packages carry the fixed date ${fallback_date}: ${PROJECT_SOURCE_DIR} is neither a "
                      "git checkout nor a source release; set SOURCE_DATE_EPOCH to date them")
    endif()
  endif()
  if(NOT source_date_epoch MATCHES "^[0-9]+$")
    set(source_date_epoch ${fallback_epoch})
  endif()
endif()
set(CPACK_LANGE_ADRESSEN_SOURCE_DATE_EPOCH "${source_date_epoch}")
# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH.
set(builders_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${source_date_epoch}")
string(TIMESTAMP release_date "%Y-%m-%d" UTC)
# For the checks of what was built, which must not work it out again.
set(RELEASE_DATE "${release_date}" CACHE INTERNAL "The day the packages carry")
if(builders_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${builders_epoch}")
endif()
