# Builds one Windows Installer package of Rachulec with wixl:
#   cmake -D VERSION=1.1.1.10 -D ARCH=x64|x86 -D EXE=Rachulec.exe -D PICTURES=Obrazki
#         -D ICON=MainIcon.ico -D OUTPUT=Rachulec.msi -D WORK=folder
#         -D SOURCE_DIR=checkout -P BuildMsi.cmake
# WORK is emptied and holds the files as the package lays them out: wixl
# takes its sources relative to the .wxs file, and runs in WORK, since it
# looks in the current folder first.
#
# The same inputs give the same bytes, whenever and wherever they are built.
# wixl takes the cabinet's file dates from the files (in local time) and the
# summary's times from the clock, and draws a random package code: so the
# files are dated and the tools run at the commit's time
# (cmake/SourceDateEpoch.cmake), in UTC, under faketime, and the package code
# is set afterwards to a name-based UUID of the package's own bytes.
cmake_minimum_required(VERSION 3.25)
foreach(var VERSION ARCH EXE PICTURES ICON OUTPUT WORK SOURCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildMsi.cmake needs -D ${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/MsiCodes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SourceDateEpoch.cmake)
# A failed build leaves no package behind, not even an older one.
file(REMOVE ${OUTPUT})

if(ARCH STREQUAL "x64")
  set(program_files ProgramFiles64Folder)
  set(win64 yes)
elseif(ARCH STREQUAL "x86")
  set(program_files ProgramFilesFolder)
  set(win64 no)
else()
  message(FATAL_ERROR "ARCH is x64 or x86, not '${ARCH}'")
endif()
rachulec_msi_version(${VERSION} msi_version)
rachulec_msi_product_code(${VERSION} ${ARCH} product_code)
rachulec_msi_component_guid(${ARCH} Rachulec.exe program_guid)
rachulec_msi_component_guid(${ARCH} Obrazki/OK.bmp ok_guid)
rachulec_msi_component_guid(${ARCH} Obrazki/Blad.bmp blad_guid)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Obrazki ${WORK}/tables)
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/Rachulec.wxs ${WORK}/Rachulec.wxs)
file(COPY_FILE ${EXE} ${WORK}/Rachulec.exe)
file(COPY_FILE ${PICTURES}/OK.bmp ${WORK}/Obrazki/OK.bmp)
file(COPY_FILE ${PICTURES}/Blad.bmp ${WORK}/Obrazki/Blad.bmp)
file(COPY_FILE ${ICON} ${WORK}/Rachulec.ico)

rachulec_source_date_epoch(${SOURCE_DIR} epoch)
set(ENV{TZ} UTC)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
string(TIMESTAMP clock "%Y-%m-%d %H:%M:%S" UTC)
find_program(faketime faketime REQUIRED)
set(at_commit ${faketime} -f "${clock}")
execute_process(COMMAND touch -h -d @${epoch} ${WORK}/Rachulec.wxs ${WORK}/Rachulec.exe
  ${WORK}/Obrazki/OK.bmp ${WORK}/Obrazki/Blad.bmp ${WORK}/Rachulec.ico ${WORK}/Obrazki
  COMMAND_ERROR_IS_FATAL ANY)

execute_process(
  COMMAND ${at_commit} wixl -a ${ARCH} -o ${OUTPUT}
          -D Version=${VERSION} -D Arch=${ARCH} -D MsiVersion=${msi_version}
          -D ProductCode=${product_code} -D UpgradeCode=${RACHULEC_MSI_UPGRADE_CODE}
          -D ProgramFiles=${program_files} -D Win64=${win64}
          -D ProgramGuid=${program_guid} -D OkPictureGuid=${ok_guid}
          -D ErrorPictureGuid=${blad_guid}
          ${WORK}/Rachulec.wxs
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "wixl failed (${status}):\n${errors}")
endif()

# wixl drops IncludeMaximum: the upgrade row's maximum becomes inclusive
# (msidbUpgradeAttributesVersionMaxInclusive, 0x200) here, by importing the
# table again.
execute_process(COMMAND msiinfo export ${OUTPUT} Upgrade
  OUTPUT_VARIABLE upgrade COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\r" "" upgrade "${upgrade}")
set(exclusive "\t${msi_version}\t\t256\t\tWIX_UPGRADE_DETECTED")
set(inclusive "\t${msi_version}\t\t768\t\tWIX_UPGRADE_DETECTED")
string(FIND "${upgrade}" "${exclusive}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "wixl wrote an Upgrade table of another form:\n${upgrade}")
endif()
string(REPLACE "${exclusive}" "${inclusive}" upgrade "${upgrade}")
file(WRITE ${WORK}/tables/Upgrade.idt "${upgrade}")
execute_process(COMMAND ${at_commit} msibuild ${OUTPUT} -i Upgrade.idt
  WORKING_DIRECTORY ${WORK}/tables COMMAND_ERROR_IS_FATAL ANY)

# The package code: set to a placeholder, then to the UUID of the bytes so made.
execute_process(COMMAND msiinfo suminfo ${OUTPUT} OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
foreach(field Subject Author Template)
  if(NOT summary MATCHES "\n${field}: ([^\n]*)")
    message(FATAL_ERROR "No ${field} in the package's summary:\n${summary}")
  endif()
  set(${field} "${CMAKE_MATCH_1}")
endforeach()
function(set_package_code code)
  execute_process(COMMAND ${at_commit} msibuild ${OUTPUT} -s "${Subject}" "${Author}" "${Template}" "{${code}}"
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set_package_code(00000000-0000-0000-0000-000000000000)
file(SHA256 ${OUTPUT} payload)
string(UUID package_code NAMESPACE ${RACHULEC_MSI_NAMESPACE} NAME "Package ${payload}" TYPE SHA1 UPPER)
set_package_code(${package_code})
message(STATUS "${OUTPUT}: ${ARCH}, version ${msi_version}, ProductCode {${product_code}}")
