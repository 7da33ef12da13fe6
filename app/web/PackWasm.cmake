# Takes the WebAssembly module out of the linked page's script, shrinks it
# with wasm-opt -Oz and carries it gzip'd, in base64, in the page's
# "rachulec-wasm" block, which the page inflates and compiles at once: a
# quarter less to transfer than the module in base64, and one file still.
# zopfli writes the gzip stream: any inflater reads it, and it is 5 % smaller
# than gzip -9's.
# Run as cmake -P with PAGE (index.html, rewritten in place), WASM_OPT,
# ZOPFLI and WORK (a folder for the steps' files).
set(inline "wasmBinaryFile=\"data:application/octet-stream;base64,")
set(marker "<script type=\"application/octet-stream\" id=\"rachulec-wasm\"></script>")

file(READ ${PAGE} page)
string(FIND "${page}" "${inline}" start)
string(FIND "${page}" "${marker}" slot)
if(start EQUAL -1 OR slot EQUAL -1)
  message(FATAL_ERROR "${PAGE}: no inline module or no block for it")
endif()
string(LENGTH "${inline}" skip)
math(EXPR from "${start} + ${skip}")
string(SUBSTRING "${page}" ${from} -1 tail)
string(FIND "${tail}" "\"" length)
string(SUBSTRING "${tail}" 0 ${length} encoded)

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/linked.wasm.b64 "${encoded}")
execute_process(COMMAND base64 -d ${WORK}/linked.wasm.b64 OUTPUT_FILE ${WORK}/linked.wasm
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WASM_OPT} -Oz ${WORK}/linked.wasm -o ${WORK}/small.wasm COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ZOPFLI} --gzip -c ${WORK}/small.wasm OUTPUT_FILE ${WORK}/small.wasm.gz
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND base64 -w0 ${WORK}/small.wasm.gz OUTPUT_VARIABLE packed COMMAND_ERROR_IS_FATAL ANY)

# The glue keeps an empty data URI, so it never looks for a file beside the page.
string(SUBSTRING "${page}" 0 ${from} head)
math(EXPR rest "${from} + ${length}")
string(SUBSTRING "${page}" ${rest} -1 after)
set(page "${head}${after}")
string(REPLACE "${marker}"
  "<script type=\"application/octet-stream\" id=\"rachulec-wasm\">${packed}</script>" page "${page}")
file(WRITE ${PAGE} "${page}")
