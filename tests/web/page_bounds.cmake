cmake_minimum_required(VERSION 3.25)
# The page within its bounds, raw and gzipped as a web server sends it
# (gzip -9n), with no browser: the room the next change has is the room
# between. Fails naming both figures where either bound is exceeded.
# Usage: cmake -DPAGE=lange-Adressen.html -DGZIP=gzip -DMAX_BYTES=N -DMAX_GZIPPED=N -P page_bounds.cmake

file(SIZE "${PAGE}" bytes)
execute_process(COMMAND "${GZIP}" -9n -c "${PAGE}" COMMAND wc -c OUTPUT_VARIABLE gzipped
                RESULTS_VARIABLE results OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT results STREQUAL "0;0")
  message(FATAL_ERROR "${PAGE} could not be gzipped (${results})")
endif()
message(STATUS "${PAGE}: ${bytes} bytes (at most ${MAX_BYTES}), ${gzipped} gzipped (at most ${MAX_GZIPPED})")
if(bytes GREATER MAX_BYTES OR gzipped GREATER MAX_GZIPPED)
  message(FATAL_ERROR "the page has ${bytes} bytes, ${gzipped} gzipped: more than ${MAX_BYTES}, or ${MAX_GZIPPED} gzipped")
endif()
