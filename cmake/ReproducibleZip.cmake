# Included before include(CPack) for a ZIP: CPack writes the entries in the
# order it finds them on disk, with the files' own times in local time, so
# after CPack the ZIP is written again (repack_zip.py): entries sorted by
# name, every date the commit's (cmake/SourceDateEpoch.cmake), fixed file
# modes, no owner or other extra fields. The same commit then gives the same
# bytes wherever and whenever it is built.
find_program(RACHULEC_PYTHON NAMES python3 REQUIRED)
set(CPACK_RACHULEC_PYTHON ${RACHULEC_PYTHON})
set(CPACK_RACHULEC_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_RACHULEC_REPACK_ZIP ${CMAKE_CURRENT_LIST_DIR}/repack_zip.py)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/RepackZip.cmake)
