# The Debian package of the native program: rachulec_<version>_amd64.deb with
# the program, its pictures, a menu entry and the icon. It has a CPack
# configuration of its own, so it never mixes with the Windows ZIP:
#   cpack --config build/native/CPackDebConfig.cmake
# Its files are the install component "deb", so other install rules of the
# build stay out of it.
if(NOT TARGET rachulec)
  return()
endif()

install(TARGETS rachulec RUNTIME DESTINATION bin COMPONENT deb)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Obrazki DESTINATION share/rachulec COMPONENT deb)
install(FILES ${PROJECT_SOURCE_DIR}/resources/rachulec.desktop DESTINATION share/applications
        COMPONENT deb)
foreach(size 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/rachulec-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME rachulec.png COMPONENT deb)
endforeach()

set(RACHULEC_DEB_MAINTAINER "The Rachulec authors <rachulec@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(RACHULEC_DEB_CONFIG ${CMAKE_BINARY_DIR}/CPackDebConfig.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackDebConfig.cmake.in ${RACHULEC_DEB_CONFIG} @ONLY)
