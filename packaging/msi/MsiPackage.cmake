# The Windows Installer package of this build, next to its release ZIP:
# Rachulec-<version>-x64.msi or -x86.msi in the build folder, made with every
# build (it takes a fraction of a second). Also sets what the note for the
# teacher names: the package version, the UpgradeCode and both ProductCodes.
include(${CMAKE_CURRENT_LIST_DIR}/MsiCodes.cmake)
# BuildMsi.cmake runs them; missing, they stop the configuration already.
foreach(tool wixl msiinfo msibuild faketime)
  find_program(RACHULEC_${tool} ${tool} REQUIRED)
endforeach()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(RACHULEC_MSI_ARCH x64)
else()
  set(RACHULEC_MSI_ARCH x86)
endif()
rachulec_msi_version(${PROJECT_VERSION} RACHULEC_MSI_VERSION)
rachulec_msi_product_code(${PROJECT_VERSION} x64 RACHULEC_MSI_PRODUCT_CODE_X64)
rachulec_msi_product_code(${PROJECT_VERSION} x86 RACHULEC_MSI_PRODUCT_CODE_X86)
set(RACHULEC_MSI_FILE ${CMAKE_BINARY_DIR}/Rachulec-${PROJECT_VERSION}-${RACHULEC_MSI_ARCH}.msi)

add_custom_command(OUTPUT ${RACHULEC_MSI_FILE}
  COMMAND ${CMAKE_COMMAND} -D VERSION=${PROJECT_VERSION} -D ARCH=${RACHULEC_MSI_ARCH}
          -D EXE=$<TARGET_FILE:Rachulec> -D PICTURES=${PROJECT_SOURCE_DIR}/Obrazki
          -D ICON=${PROJECT_SOURCE_DIR}/resources/MainIcon.ico -D OUTPUT=${RACHULEC_MSI_FILE}
          -D WORK=${CMAKE_BINARY_DIR}/msi
          -D SOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/BuildMsi.cmake
  DEPENDS Rachulec
          ${CMAKE_CURRENT_LIST_DIR}/BuildMsi.cmake ${CMAKE_CURRENT_LIST_DIR}/MsiCodes.cmake
          ${CMAKE_CURRENT_LIST_DIR}/Rachulec.wxs ${PROJECT_SOURCE_DIR}/resources/MainIcon.ico
          ${PROJECT_SOURCE_DIR}/Obrazki/OK.bmp ${PROJECT_SOURCE_DIR}/Obrazki/Blad.bmp
  COMMENT "Packing ${RACHULEC_MSI_FILE}"
  VERBATIM)
add_custom_target(msi ALL DEPENDS ${RACHULEC_MSI_FILE})
# For the tests, in a scope of their own.
set_target_properties(msi PROPERTIES RACHULEC_MSI_FILE ${RACHULEC_MSI_FILE}
                                     RACHULEC_MSI_ARCH ${RACHULEC_MSI_ARCH})
