# Run by cpack after it packs, before it copies the package out and sums it
# (CPACK_POST_BUILD_SCRIPTS). CPack's own .tar.gz and .zip record the
# builder's user, umask, time zone and directory order, and its .deb the
# umask; they are made anew from the staged tree: members in name order,
# owner root, folders and programs 0755 and other files 0644, times
# SOURCE_DATE_EPOCH in UTC. The .deb is made again by dpkg-deb itself, its
# Installed-Size counted from the files.
get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
set(epoch "$ENV{SOURCE_DATE_EPOCH}")

# Each tool by the Debian package that brings it, so that a missing one
# says what to install.
function(tool variable name package)
  find_program(${variable} ${name} NO_CACHE)
  if(NOT ${variable})
    message(FATAL_ERROR "${name} is missing, which makes the packages anew: install Debian's package ${package}")
  endif()
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${parent}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN}: ${failed}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    tool(dpkg_deb dpkg-deb dpkg)
    set(root "${parent}/deb-root")
    file(REMOVE_RECURSE "${root}")
    run("${dpkg_deb}" --raw-extract "${package}" "${root}")
    run(chmod -R u=rwX,go=rX "${root}")
    # Installed-Size as dpkg-gencontrol counts it, from the files alone:
    # CPack's comes from disk usage, which differs between file systems.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
    set(kib 0)
    foreach(entry IN LISTS entries)
      string(FIND "${entry}/" "${root}/DEBIAN/" control_at)
      if(control_at EQUAL 0)
        continue()
      elseif(IS_SYMLINK "${entry}")
        file(READ_SYMLINK "${entry}" target)
        string(LENGTH "${target}" size)
      elseif(IS_DIRECTORY "${entry}")
        math(EXPR kib "${kib} + 1")
        continue()
      else()
        file(SIZE "${entry}" size)
      endif()
      math(EXPR kib "${kib} + (${size} + 1023) / 1024")
    endforeach()
    file(READ "${root}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
    file(WRITE "${root}/DEBIAN/control" "${control}")
    file(REMOVE "${package}")
    run("${dpkg_deb}" --root-owner-group -Zgzip --build "${root}" "${package}" OUTPUT_QUIET)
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
    tool(tar tar tar)
    tool(gzip gzip gzip)
    # Modes and times are set above, for the zips too.
    run("${CMAKE_COMMAND}" -E env LC_ALL=C "${tar}" --create --file=- --format=gnu --sort=name --owner=0
        --group=0 --numeric-owner ${top}
        COMMAND "${gzip}" -9n OUTPUT_FILE "${package}")
  else()
    tool(zip zip zip)
    # Files only, as CPack's zips; zip stores local times, hence UTC.
    list(SORT files)
    list(JOIN files "\n" listed)
    file(WRITE "${parent}/zip-members.txt" "${listed}\n")
    run("${CMAKE_COMMAND}" -E env TZ=UTC "${zip}" -X -9 -q "${package}" -@ INPUT_FILE "${parent}/zip-members.txt")
  endif()
endforeach()
