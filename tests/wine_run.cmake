# Checks cmake/wine-run with stand-in loaders, as Wine behaves: one that
# writes Wine's lines of a fresh prefix without 32-bit Wine (its new
# configuration directory, and rundll32.exe it cannot open) beside the
# program's output, whose output must stand once, not twice, also where
# the program fails; one that fails to start the program once, which is
# run again and then passes its output on; and one whose output went out
# before Wine failed, which is never run again.
#   WINE_RUN  the script; SCRATCH  a folder for the stand-ins
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${SCRATCH}")
file(REMOVE "${SCRATCH}/ran")
set(failures "")
function(check name script expected_output expected_status)
  file(WRITE "${SCRATCH}/${name}" "#!/bin/sh\n${script}")
  file(CHMOD "${SCRATCH}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND "${WINE_RUN}" "${SCRATCH}/${name}" program.exe OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT output STREQUAL expected_output OR NOT status EQUAL expected_status)
    set(failures "${failures}${name}: status ${status}, output \"${output}\", errors \"${errors}\"\n" PARENT_SCOPE)
  endif()
endfunction()
set(fresh_prefix "echo \"wine: created the configuration directory '/tmp/prefix'\" >&2
printf '%s\\n' 'wine: failed to open L\"C:\\\\windows\\\\syswow64\\\\rundll32.exe\": c0000135' >&2\n")
check(fresh_prefix "${fresh_prefix}echo listed\n" "listed\n" 0)
check(fresh_prefix_and_a_failing_program "${fresh_prefix}echo listed\nexit 1\n" "listed\n" 1)
# Fails the first time only: the stand-in notes that it ran.
check(dropped_once "if [ ! -e \"${SCRATCH}/ran\" ]; then : >\"${SCRATCH}/ran\"; echo 'wine client error:0: recvmsg: Connection reset by peer' >&2; exit 1; fi\necho listed\n"
      "listed\n" 0)
file(REMOVE "${SCRATCH}/ran")
check(dropped_after_its_output "echo listed\nif [ ! -e \"${SCRATCH}/ran\" ]; then : >\"${SCRATCH}/ran\"; echo 'wine client error:0: recvmsg: Connection reset by peer' >&2; exit 1; fi\n"
      "listed\n" 1)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
