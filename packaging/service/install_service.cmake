# At install time, the class server's unit and conf file where the system
# looks for them: /lib/systemd/system and /etc for the prefix /usr (the
# package), PREFIX/lib/systemd/system and PREFIX/etc for any other. The unit
# names the program under the prefix it is installed with.
#   install(CODE "set(CALCUVANE_SERVICE_SOURCE DIR)  set(CALCUVANE_SERVICE_MADE DIR)")
#   install(SCRIPT install_service.cmake)
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
  set(SYSCONFDIR /etc)
  set(units /lib/systemd/system)
else()
  set(SYSCONFDIR ${CMAKE_INSTALL_PREFIX}/etc)
  set(units ${CMAKE_INSTALL_PREFIX}/lib/systemd/system)
endif()
set(BINDIR ${CMAKE_INSTALL_PREFIX}/bin)
configure_file(${CALCUVANE_SERVICE_SOURCE}/calcuvane-server.service.in ${CALCUVANE_SERVICE_MADE}/calcuvane-server.service
               @ONLY)
file(INSTALL ${CALCUVANE_SERVICE_MADE}/calcuvane-server.service DESTINATION ${units}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL ${CALCUVANE_SERVICE_SOURCE}/server.conf DESTINATION ${SYSCONFDIR}/calcuvane
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
