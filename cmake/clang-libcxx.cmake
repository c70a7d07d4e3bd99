# clang with LLVM's standard library, libc++, in place of GNU's; it stands in
# for the standard library of macOS. Options rather than flags, so that the
# presets' CMAKE_CXX_FLAGS leave them alone and GoogleTest gets them too.
include("${CMAKE_CURRENT_LIST_DIR}/clang.cmake")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
add_link_options(-stdlib=libc++)
# The system's GoogleTest is built for GNU's library; the tests build
# Debian's GoogleTest sources with this one instead.
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
