cmake_minimum_required(VERSION 3.25)
# Makes the source release from the commit checked out: its tracked files in
# one top folder (git archive, which also writes the commit's date into
# cmake/source-date), gzipped without a name or time, and its SHA-256.
# Usage: cmake -DSOURCE=checkout -DNAME=lange-Adressen-1.0.0 -DOUTPUT=folder -P source_release.cmake

find_program(GIT git REQUIRED)
set(tarball "${OUTPUT}/${NAME}.tar.gz")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(
  COMMAND "${GIT}" -C "${SOURCE}" archive --format=tar "--prefix=${NAME}/" HEAD
  COMMAND gzip -9n
  OUTPUT_FILE "${tarball}"
  RESULTS_VARIABLE failed)
if(NOT failed MATCHES "^0;0$")
  message(FATAL_ERROR "git archive of ${SOURCE} failed: ${failed}")
endif()
file(SHA256 "${tarball}" hash)
file(WRITE "${tarball}.sha256" "${hash}  ${NAME}.tar.gz\n")
message(STATUS "Source release: ${tarball}")
