// A district's server at start: the store URL checked, the database
// reached, its schema brought up to date (--migrate) or checked.
#pragma once

#include <string>
#include <vector>

namespace class_server {

// 0 when the database may be served; else the exit status (2 for a URL
// refused, 1 for a database that cannot be used) with the reason.
int PrepareDistrict(const std::string& url, bool migrate, std::string& reason);

// The server as the audit table names it: its first --name, else the
// computer's name, and the port.
std::string ServerLabel(const std::vector<std::string>& names, int port);

}  // namespace class_server
