# CPack's post-build script for the ZIPs: each package written again in the
# form cmake/ReproducibleZip.cmake describes.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
rachulec_source_date_epoch(${CPACK_RACHULEC_SOURCE_DIR} epoch)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CPACK_RACHULEC_PYTHON} ${CPACK_RACHULEC_REPACK_ZIP} ${package} ${epoch}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
