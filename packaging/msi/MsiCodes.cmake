# What identifies Rachulec's Windows Installer packages, shared by the package
# build and the notes that tell an admin the codes.
#
# One UpgradeCode for every version and both machines: a PC holds one
# Rachulec at a time, and each package replaces whichever is installed. The
# ProductCode and the component GUIDs are name-based UUIDs (SHA-1) in a
# namespace of ours, so the same version built again is the same product, and
# a component keeps its GUID from version to version.
set(RACHULEC_MSI_UPGRADE_CODE BC37646A-F77C-459B-9482-8B91BBA1739B)
set(RACHULEC_MSI_NAMESPACE DEDF0214-B9A1-4C16-9D05-05F2DD466935)

# rachulec_msi_version(VERSION OUT): the program's four fields a.b.c.d as the
# package's a.b.(c * 1000 + d). Windows Installer compares only the first
# three fields, and the third may not exceed 65535.
function(rachulec_msi_version version out)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "The version '${version}' has not four numeric fields")
  endif()
  set(major ${CMAKE_MATCH_1})
  set(minor ${CMAKE_MATCH_2})
  set(patch ${CMAKE_MATCH_3})
  set(build ${CMAKE_MATCH_4})
  if(major GREATER 255 OR minor GREATER 255 OR patch GREATER 64 OR build GREATER 999)
    message(FATAL_ERROR "The version '${version}' does not fit the package's three fields: "
                        "at most 255.255.64.999")
  endif()
  math(EXPR third "${patch} * 1000 + ${build}")
  set(${out} "${major}.${minor}.${third}" PARENT_SCOPE)
endfunction()

# rachulec_msi_product_code(VERSION ARCH OUT), ARCH x64 or x86.
function(rachulec_msi_product_code version arch out)
  string(UUID code NAMESPACE ${RACHULEC_MSI_NAMESPACE} NAME "ProductCode ${arch} ${version}"
         TYPE SHA1 UPPER)
  set(${out} ${code} PARENT_SCOPE)
endfunction()

# rachulec_msi_component_guid(ARCH FILE OUT): the GUID of the component that
# installs FILE; the machines differ, since their files lie in other folders.
function(rachulec_msi_component_guid arch file out)
  string(UUID guid NAMESPACE ${RACHULEC_MSI_NAMESPACE} NAME "Component ${arch} ${file}"
         TYPE SHA1 UPPER)
  set(${out} ${guid} PARENT_SCOPE)
endfunction()
