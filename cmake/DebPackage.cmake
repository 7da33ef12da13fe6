# The Debian package of the native program: rachulec_<version>_amd64.deb with
# the program, its pictures, a menu entry, the icon, AppStream metainfo, a
# manual page, the changelog and the copyright file. It has a CPack
# configuration of its own, so it never mixes with the Windows ZIP:
#   cpack --config build/native/CPackDebConfig.cmake
# Its files are the install component "deb", so other install rules of the
# build stay out of it.
if(NOT TARGET rachulec)
  return()
endif()

set(RACHULEC_APP_ID pl.rachulec.Rachulec)
set(RACHULEC_DEB_MAINTAINER "The Rachulec authors <rachulec@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

install(TARGETS rachulec RUNTIME DESTINATION bin COMPONENT deb)
# strip leaves the compiler's version notes in .comment; Debian's own
# packages drop them.
find_program(RACHULEC_OBJCOPY NAMES objcopy REQUIRED)
install(CODE "execute_process(COMMAND ${RACHULEC_OBJCOPY} --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/rachulec\" COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT deb)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Obrazki DESTINATION share/rachulec COMPONENT deb)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${RACHULEC_APP_ID}.desktop
        DESTINATION share/applications COMPONENT deb)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${RACHULEC_APP_ID}.metainfo.xml
        DESTINATION share/metainfo COMPONENT deb)
# Drawn at each size by resources/make_art.py; the window's icon is set by
# name, so the desktop picks the size and the program loads none itself.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/rachulec-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${RACHULEC_APP_ID}.png
          COMPONENT deb)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/rachulec.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${RACHULEC_APP_ID}.svg COMPONENT deb)

# The changelog and the manual page go compressed as Debian wants them:
# gzip at its best, without a name or a time stamp.
find_program(RACHULEC_GZIP gzip REQUIRED)
set(deb_dir ${CMAKE_BINARY_DIR}/generated/deb)
configure_file(${PROJECT_SOURCE_DIR}/resources/deb/changelog.in ${deb_dir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/rachulec.6 ${deb_dir}/rachulec.6 COPYONLY)
foreach(file changelog rachulec.6)
  execute_process(COMMAND ${RACHULEC_GZIP} -9nf ${deb_dir}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${deb_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/resources/deb/copyright
        DESTINATION share/doc/rachulec COMPONENT deb)
install(FILES ${deb_dir}/rachulec.6.gz DESTINATION share/man/man6 COMPONENT deb)
install(FILES ${PROJECT_SOURCE_DIR}/resources/deb/lintian-overrides DESTINATION share/lintian/overrides
        RENAME rachulec COMPONENT deb)

set(RACHULEC_DEB_CONFIG ${CMAKE_BINARY_DIR}/CPackDebConfig.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackDebConfig.cmake.in ${RACHULEC_DEB_CONFIG} @ONLY)
