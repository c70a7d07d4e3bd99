# clang, Debian's versioned one first: the fuzzer and the libc++ build need
# its sanitizers and libFuzzer, which Debian packages for that version.
find_program(CLANG_C NAMES clang-14 clang DOC "clang for the fuzz and libc++ builds" REQUIRED)
find_program(CLANG_CXX NAMES clang++-14 clang++ DOC "clang++ for the fuzz and libc++ builds" REQUIRED)
set(CMAKE_C_COMPILER "${CLANG_C}")
set(CMAKE_CXX_COMPILER "${CLANG_CXX}")
