# Beside index.html in build/web/page, as the release ZIP holds them: the
# pictures, the web app manifest, the service worker, the icons, the font's
# licence and the note for the teacher.
set(page ${CMAKE_BINARY_DIR}/page)
find_program(RACHULEC_ICONV iconv REQUIRED)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/CZYTAJ.txt.in ${CMAKE_BINARY_DIR}/generated/CZYTAJ-web-utf8.txt
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js.in ${CMAKE_BINARY_DIR}/generated/sw.js @ONLY)
# Drawn at their sizes by resources/make_art.py, as the desktop's icons are.
set(icons ${CMAKE_CURRENT_SOURCE_DIR}/web/icon-192.png ${CMAKE_CURRENT_SOURCE_DIR}/web/icon-512.png)
add_custom_command(OUTPUT ${page}/CZYTAJ.txt ${page}/icon-192.png ${page}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${page}/Obrazki
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/Obrazki/OK.bmp ${PROJECT_SOURCE_DIR}/Obrazki/Blad.bmp ${page}/Obrazki/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_BINARY_DIR}/generated/sw.js ${page}/
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-comic-neue/copyright ${page}/ComicNeue-licencja.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${icons} ${page}/
  COMMAND ${RACHULEC_ICONV} -f UTF-8 -t CP1250 -o ${page}/CZYTAJ.txt ${CMAKE_BINARY_DIR}/generated/CZYTAJ-web-utf8.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/Obrazki/OK.bmp ${PROJECT_SOURCE_DIR}/Obrazki/Blad.bmp
    ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_BINARY_DIR}/generated/sw.js ${icons}
    ${CMAKE_BINARY_DIR}/generated/CZYTAJ-web-utf8.txt
  VERBATIM)
add_custom_target(rachulec_web_page ALL DEPENDS ${page}/CZYTAJ.txt ${page}/icon-192.png ${page}/icon-512.png)
add_dependencies(rachulec_web rachulec_web_page)

install(FILES ${page}/index.html ${page}/manifest.webmanifest ${page}/sw.js ${page}/icon-192.png
  ${page}/icon-512.png ${page}/CZYTAJ.txt ${page}/ComicNeue-licencja.txt DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Obrazki DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Rachulec)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Rachulec-${PROJECT_VERSION}-web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(${PROJECT_SOURCE_DIR}/cmake/ReproducibleZip.cmake)
include(CPack)
