# Writes the page's template for emcc: the library's style sheet, the font
# and the shipped pictures carried inside it. Run as cmake -P with TEMPLATE,
# CSS, FONT, PICTURES (the Obrazki folder) and OUTPUT.
function(base64_of file out)
  execute_process(COMMAND base64 -w0 ${file} OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

base64_of(${FONT} RACHULEC_FONT_BASE64)
file(READ ${CSS} OKNO_CSS)
set(entries "")
foreach(name OK.bmp Blad.bmp)
  base64_of(${PICTURES}/${name} data)
  list(APPEND entries "\"Obrazki/${name}\": \"${data}\"")
endforeach()
list(JOIN entries ",\n    " joined)
set(RACHULEC_CARRIED_PICTURES "{\n    ${joined}\n  }")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
