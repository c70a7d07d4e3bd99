cmake_minimum_required(VERSION 3.25)
# Drops from the linked module what only emscripten's own runtime would
# call (its stack functions, errno, the function table's export): the
# exports the page takes are the roots (module_exports.json), binaryen's
# wasm-metadce drops whatever they do not reach, and wasm-opt shrinks what
# is left once more.
# Usage: cmake -DMETADCE=wasm-metadce -DOPT=wasm-opt -DGRAPH=module_exports.json -DMODULE=x.wasm -P module_trim.cmake
execute_process(COMMAND "${METADCE}" --enable-bulk-memory "${MODULE}" --graph-file "${GRAPH}" -o "${MODULE}" OUTPUT_QUIET
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wasm-metadce could not trim ${MODULE} (${failed})")
endif()
execute_process(COMMAND "${OPT}" -Oz --enable-bulk-memory --zero-filled-memory "${MODULE}" -o "${MODULE}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wasm-opt could not shrink ${MODULE} (${failed})")
endif()
