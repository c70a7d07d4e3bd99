# The web page's build with Debian's Emscripten, whose JavaScript tools need
# Node.js modules from Debian's own folder, at configure and at link time.
find_file(EMSCRIPTEN_TOOLCHAIN Emscripten.cmake PATHS /usr/share/emscripten/cmake/Modules/Platform
          DOC "Emscripten's own toolchain file" REQUIRED)
find_path(NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs DOC "Where Emscripten finds Node.js modules"
          REQUIRED)
include("${EMSCRIPTEN_TOOLCHAIN}")
set(ENV{NODE_PATH} "${NODE_MODULES}")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=${NODE_MODULES}")
