# Run by cpack after it packs, before it copies the package out and sums it
# (CPACK_POST_BUILD_SCRIPTS). CPack's own .tar.gz and .zip record the
# builder's user, umask, time zone and directory order, and its .deb the
# umask; they are made anew from the staged tree: members in name order,
# owner root, folders and programs 0755 and other files 0644, times
# SOURCE_DATE_EPOCH in UTC. The .deb is made again by dpkg-deb itself.
get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
set(epoch "$ENV{SOURCE_DATE_EPOCH}")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${parent}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN}: ${failed}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    set(root "${parent}/deb-root")
    file(REMOVE_RECURSE "${root}")
    run(dpkg-deb --raw-extract "${package}" "${root}")
    run(chmod -R u=rwX,go=rX "${root}")
    file(REMOVE "${package}")
    run(dpkg-deb --root-owner-group -Zgzip --build "${root}" "${package}" OUTPUT_QUIET)
    continue()
  elseif(NOT package MATCHES "\\.(tar\\.gz|zip)$")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${parent}" "${CPACK_TEMPORARY_DIRECTORY}/*")
  file(GLOB_RECURSE folders RELATIVE "${parent}" LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  set(members ${top} ${folders})
  list(SORT members)
  run(chmod u=rwX,go=rX ${members})
  run(touch -h -d @${epoch} ${members})
  file(REMOVE "${package}")
  if(package MATCHES "\\.tar\\.gz$")
    run("${CMAKE_COMMAND}" -E env LC_ALL=C tar --create --file=- --format=gnu --sort=name --owner=0
        --group=0 --numeric-owner --mtime=@${epoch} --mode=u=rwX,go=rX ${top}
        COMMAND gzip -9n OUTPUT_FILE "${package}")
  else()
    # Files only, as CPack's zips; zip stores local times, hence UTC.
    list(SORT files)
    list(JOIN files "\n" listed)
    file(WRITE "${parent}/zip-members.txt" "${listed}\n")
    run("${CMAKE_COMMAND}" -E env TZ=UTC zip -X -9 -q "${package}" -@ INPUT_FILE "${parent}/zip-members.txt")
  endif()
endforeach()
