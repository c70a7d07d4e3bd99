cmake_minimum_required(VERSION 3.25)
# Writes the page: the shell with each border's state as the program wrote
# it at build time (JSON from the borders' table), the page's scripts
# (page_text.js, page.js) and the module, gzipped, in the script that
# instantiates it (module_start.js) where the shell says,
# then every script and style sheet minified by esbuild and the markup
# without its comments and indentation. The shell
# stays as readable as it is; only what is shipped is small.
# Usage: cmake -DNODE=node -DESBUILD=esbuild -DPAGE_STATES=page_states.js -DSHELL=shell.html -DMODULE=lange-Adressen-module.wasm -DZOPFLI=zopfli -DOUTPUT=... -P page.cmake

execute_process(COMMAND "${NODE}" "${PAGE_STATES}" OUTPUT_VARIABLE BORDER_STATES RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PAGE_STATES} wrote no states (${failed}): ${BORDER_STATES}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/browsers.cmake")
# The module's WebAssembly gzipped by zopfli, a twentieth smaller than
# gzip -9 makes it and read by every inflater alike, then as base64
# (coreutils' base64, since CMake has none), inside the script that
# inflates and instantiates it.
execute_process(COMMAND "${ZOPFLI}" -c "${MODULE}" COMMAND base64 -w0 OUTPUT_VARIABLE MODULE_GZIPPED
                RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0" OR MODULE_GZIPPED STREQUAL "")
  message(FATAL_ERROR "${MODULE} could not be gzipped as base64 (${results})")
endif()
file(READ "${CMAKE_CURRENT_LIST_DIR}/module_start.js" module_script)
string(CONFIGURE "${module_script}" module_script @ONLY)
set(MODULE_SCRIPT "<script>\n${module_script}</script>")
# The page's own script, and what it makes of text alone, which the first
# screen's script needs already.
file(READ "${CMAKE_CURRENT_LIST_DIR}/page.js" page_script)
string(CONFIGURE "${page_script}" page_script @ONLY)
set(PAGE_SCRIPT "<script>\n${page_script}</script>")
file(READ "${CMAKE_CURRENT_LIST_DIR}/page_text.js" PAGE_TEXT)
file(READ "${SHELL}" shell)
string(CONFIGURE "${shell}" shell @ONLY)

# The minified scripts keep to the browsers' syntax; „“ stay as they are
# rather than escaped.
set(minify "${ESBUILD}" --minify --charset=utf8 "--target=${BROWSER_TARGET}" --log-level=warning)
set(part "${OUTPUT}.part")

# The markup between two scripts or style sheets: no comments, no
# indentation. A line end stays, so that no words run together.
function(tighten markup result)
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" markup "${markup}")
  string(REGEX REPLACE "\n[ \t]+" "\n" markup "${markup}")
  string(REGEX REPLACE "\n\n+" "\n" markup "${markup}")
  set(${result} "${markup}" PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/split_block.cmake")
# What split_block names in its errors.
set(INPUT "${SHELL}")
set(page "")
# Each script and style sheet in turn, whichever comes first.
while(shell MATCHES "<(script|style)>")
  set(tag "${CMAKE_MATCH_1}")
  split_block("${shell}" "<${tag}>" "</${tag}>" found markup code shell)
  tighten("${markup}" markup)
  if(tag STREQUAL "script")
    set(loader js)
  else()
    set(loader css)
  endif()
  file(WRITE "${part}" "${code}")
  execute_process(COMMAND ${minify} --loader=${loader} INPUT_FILE "${part}" OUTPUT_VARIABLE code
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "esbuild could not minify a <${tag}> of ${SHELL} (${failed})")
  endif()
  string(STRIP "${code}" code)
  # Each stands inside the page's own element: nothing in it may end it.
  string(TOLOWER "${code}" lower)
  string(FIND "${lower}" "</${tag}" closes)
  if(NOT closes EQUAL -1)
    message(FATAL_ERROR "a <${tag}> of the page holds </${tag} at ${closes}")
  endif()
  string(APPEND page "${markup}<${tag}>${code}</${tag}>")
endwhile()
tighten("${shell}" markup)
string(APPEND page "${markup}")
file(REMOVE "${part}")
file(WRITE "${OUTPUT}" "${page}")
