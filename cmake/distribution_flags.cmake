# The plain build carries the distribution's hardening, as a Debian package
# of it would: dpkg-buildflags with every hardening feature (stack
# protector, _FORTIFY_SOURCE, format checks, full RELRO with immediate
# binding). The sanitizer build and a Debug build (_FORTIFY_SOURCE needs the
# optimiser) keep their own flags; a machine without dpkg-buildflags builds
# without them.
option(CALCUVANE_DISTRIBUTION_FLAGS "Build with the distribution's hardening flags" ON)
find_program(CALCUVANE_DPKG_BUILDFLAGS dpkg-buildflags)
if(CALCUVANE_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug" OR NOT CALCUVANE_DISTRIBUTION_FLAGS
   OR NOT CALCUVANE_DPKG_BUILDFLAGS)
  return()
endif()

foreach(kind CPPFLAGS CXXFLAGS CFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${CALCUVANE_DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(distribution_${kind} ${flags})
endforeach()
# The build type chooses the optimisation and the debug information.
list(FILTER distribution_CXXFLAGS EXCLUDE REGEX "^-(O[0-9s]?|g)$")
list(FILTER distribution_CFLAGS EXCLUDE REGEX "^-(O[0-9s]?|g)$")
add_compile_options(${distribution_CPPFLAGS} "$<$<COMPILE_LANGUAGE:CXX>:${distribution_CXXFLAGS}>"
                    "$<$<COMPILE_LANGUAGE:C>:${distribution_CFLAGS}>")
add_link_options(${distribution_LDFLAGS})
