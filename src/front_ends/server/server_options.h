// The command line of calcuvane-server:
//   [--records DIR] [--listen HOST:PORT] [--teacher-passphrase-file FILE]
//   [--web DIR] [--tls-cert FILE --tls-key FILE] [--connections-per-address N]
//   [--name NAME]... [--class-code-file FILE] [--new-pupils-per-hour N]
//   [--most-pupils N] [--keep-history-days N] [--config FILE] [--credentials DIR]
//   [--school DIR [--admin-passphrase-file FILE]]
//   [--store folder:DIR | --store postgresql://… [--migrate]] [--trusted-proxy CIDR]...
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace class_server {

struct ServerOptions {
  std::string recordsDir = ".";  // the class folder, where "studat.dat" lives
  std::string host = "127.0.0.1";
  int port = 8080;                  // 0: any free port (the line printed at start names it)
  std::string passphraseFile;       // empty: the teacher's pages are off
  std::string webDir;               // empty: the build's or the installed page
  std::string tlsCert, tlsKey;      // both or neither
  std::string credentialsDir;       // the service's secrets, each standing for its option
  std::string classCodeFile;        // empty: pupils need no code
  std::string schoolDir;            // a school of classes instead of --records' one
  std::string adminPassphraseFile;  // the school's admin, who reaches every class
  std::string storeUrl;             // the district's database (--store postgresql://…); folder: is schoolDir
  bool migrate = false;             // --migrate: the database's schema brought up to this program's at start
  std::size_t connectionsPerAddress = 64;
  std::size_t newPupilsPerHour = 100;  // from one address
  std::size_t mostPupils = 1000;       // in the class file
  std::size_t keepHistoryDays = 400;   // older lines of the history go each night
  std::vector<std::string> names;      // --name, each a name or an address the server answers to
  // --trusted-proxy, each a checked range of balancers
  std::vector<std::string> trustedProxies;
};

// Reads argv, and the settings of its --config files before it. On failure returns false with a one-line reason.
bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error);

// The first line of the file, its line end left out. False, with a reason
// naming the option, when it cannot be read or the line is empty.
bool ReadSecretLine(const char* option, const std::string& path, std::string& secret, std::string& error);
bool ReadPassphrase(const std::string& path, std::string& passphrase, std::string& error);

// The page's files: next to the program (a build's web folder), else where
// an installed tutor keeps them (share/calcuvane/web beside bin).
std::string DefaultWebDir();

// The options the program knows (all but --migrate take a value), for the standard options' check.
extern const char* const kServerOptionNames[];

void PrintServerHelp();

}  // namespace class_server
