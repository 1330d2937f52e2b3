# The tutor installed as a desktop program (`make install`, `make package`):
#
#   bin/                       the programs
#   share/calcuvane/PAK/       the pictures, texts and printer descriptions
#   share/calcuvane/web/       the page, when `make web` has built it
#   share/calcuvane/screenshots/
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man1/
#   share/doc/calcuvane/       the copyright and the changelog
#   lib/calcuvane/             the window's printing and sound module
#   /lib/systemd/system/calcuvane-server.service, /etc/calcuvane/server.conf
#                              the class server as a service (packaging/service)
#
# An installed program finds share/calcuvane from its own folder
# (src/front_ends/shared/tutor_folders.h), so any prefix or DESTDIR works.
include(GNUInstallDirs)

set(CALCUVANE_APP_ID org.calcuvane.Fractions)
# Where the page and the screenshots are published; the metainfo names the
# page and the screenshots there. Without one they are left out.
set(CALCUVANE_HOMEPAGE "" CACHE STRING "The tutor's home page, ending in /")
set(CALCUVANE_RELEASE_DATE 2026-12-20)
set(CALCUVANE_RELEASE_STAMP "Sun, 20 Dec 2026 12:00:00 +0000")
set(CPACK_PACKAGE_CONTACT "Calcuvane Fractions <maintainers@calcuvane.example.org>")
set(CALCUVANE_PROGRAMS calcuvane calcuvane-headless calcuvane-text calcuvane-server calcuvane-school calcuvane-class-report
    calcuvane-printer-description)
set(share ${CMAKE_INSTALL_DATADIR}/calcuvane)

add_subdirectory(packaging)
set(made ${CMAKE_BINARY_DIR}/packaging)

# The programs that this build made (the window needs SDL, the class server its own libraries).
foreach(program IN LISTS CALCUVANE_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${CALCUVANE_PAK_DIR}/ DESTINATION ${share}/PAK)
install(DIRECTORY ${CMAKE_BINARY_DIR}/web/ DESTINATION ${share}/web OPTIONAL)
install(DIRECTORY ${made}/screenshots/ DESTINATION ${share}/screenshots FILES_MATCHING PATTERN "*.png")

install(FILES ${made}/${CALCUVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${made}/${CALCUVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS CALCUVANE_ICON_SIZES)
  install(FILES ${made}/icons/${size}x${size}/${CALCUVANE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CALCUVANE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Stripped for the package as Debian strips: the compilers' notes go too.
set(stripped)
foreach(program IN LISTS CALCUVANE_PROGRAMS)
  if(TARGET ${program})
    list(APPEND stripped ${CMAKE_INSTALL_BINDIR}/${program})
  endif()
endforeach()
if(TARGET calcuvane-devices)
  list(APPEND stripped lib/calcuvane/calcuvane-devices.so)
endif()
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
                foreach(file ${stripped})
                  execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                                          \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file} COMMAND_ERROR_IS_FATAL ANY)
                endforeach()
              endif()")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${made}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/calcuvane)
install(CODE "set(CALCUVANE_SERVICE_SOURCE ${PROJECT_SOURCE_DIR}/packaging/service)
              set(CALCUVANE_SERVICE_MADE ${made})")
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/service/install_service.cmake)

# The Debian package (`make package`): installs into /usr, its library
# dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calcuvane)
set(CPACK_PACKAGE_VENDOR "Calcuvane Fractions")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tutor for adding and subtracting fractions")
set(CPACK_PACKAGE_DESCRIPTION "Calcuvane Fractions teaches ten topics of adding and subtracting fractions
and mixed numerals in three modes: the tutor works each problem, the pupil
types every step with help, and the pupil practises and is scored. It keeps
each pupil's results, prints progress reports and worksheets, and runs in a
window, or headless for scripts and tests.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CALCUVANE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CALCUVANE_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The class server's user is made with adduser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS adduser)
# Our own maintainer scripts: the class server's user and secrets folder. The
# one library is a private module, so there is nothing for ldconfig.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/prerm ${PROJECT_SOURCE_DIR}/packaging/debian/postrm
    ${PROJECT_SOURCE_DIR}/packaging/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Printing goes through the print spooler of the computer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
