# The native build is the packaged one: it takes Debian's hardening flags from
# dpkg-buildflags (stack protector, fortified functions, RELRO with immediate
# binding; PIE is the compiler's default), as a Debian package's build does.
find_program(RACHULEC_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT RACHULEC_DPKG_BUILDFLAGS)
  return()
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${RACHULEC_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # The optimisation and debug level stay the build type's.
  list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g)$")
  # The folder mapping is the top-level CMakeLists.txt's, whatever folder
  # CMake runs in (dpkg maps the current one).
  list(FILTER flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=")
  if(kind STREQUAL LDFLAGS)
    add_link_options(${flags})
  else()
    add_compile_options(${flags})
  endif()
endforeach()
