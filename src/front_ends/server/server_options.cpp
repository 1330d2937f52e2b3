/*
 * Turns the program's arguments and a folder of secrets into one checked ServerOptions, and reads
 * the files that hold a secret on their first line. ParseServerOptions drives it: it stores each
 * value through tables of member pointers, lets TakeCredentials fill what is still empty, and ends
 * with Check, which settles whether one class, a school or a district is served. That order
 * matters, because given options must win over the secrets, and the checks must see both. Failures
 * come back as false with a message in `error`; nothing here prints it or ends the program.
 */
#include "front_ends/server/server_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "front_ends/server/trusted_proxy.h"
#include "front_ends/shared/config_file.h"
#include "front_ends/shared/program_info.h"

namespace class_server {

namespace {

// A path that is missing or cannot be examined counts as no folder. stat follows symbolic links,
// so a link to a folder passes.
bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "HOST:PORT", "[IPv6]:PORT".
bool ParseListen(const std::string& text, ServerOptions& options) {
  // The last colon divides host from port, because an IPv6 host has colons of its own:
  // "[::1]:8080" gives "[::1]" and 8080, and the host is then stored as "::1" without its
  // brackets.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string host = text.substr(0, colon);
  if (host.front() == '[') {
    // Three characters are the least that leave a host between the brackets, so "[]" is refused.
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  char* end = nullptr;
  const long port = std::strtol(text.c_str() + colon + 1, &end, 10);
  // `end` must have reached the end of the text, so "host:80x" fails at the x. Port 0 is allowed
  // and asks for any free port. The options are written after the last test, so a refused text
  // leaves them as they were.
  if (*end != '\0' || port < 0 || port > 65535) return false;
  options.host = host;
  options.port = static_cast<int>(port);
  return true;
}

// Ties an option's name to the string member that takes its value. An option that needs no parsing
// of its own is added as one row of kFlags, plus its name in kServerOptionNames.
struct Flag {
  const char* name;
  std::string ServerOptions::*field;
};
const Flag kFlags[] = {
    {"--records", &ServerOptions::recordsDir},
    {"--teacher-passphrase-file", &ServerOptions::passphraseFile},
    {"--web", &ServerOptions::webDir},
    {"--tls-cert", &ServerOptions::tlsCert},
    {"--tls-key", &ServerOptions::tlsKey},
    {"--class-code-file", &ServerOptions::classCodeFile},
    {"--credentials", &ServerOptions::credentialsDir},
    {"--school", &ServerOptions::schoolDir},
    {"--admin-passphrase-file", &ServerOptions::adminPassphraseFile},
    {"--store", &ServerOptions::storeUrl},
};

// An option that takes a whole number from 1 to `most`, both included. The ceilings also keep the
// given numbers small enough for the casts to int in server_main.cpp.
struct Count {
  const char* name;
  std::size_t ServerOptions::*field;
  long most;
};
const Count kCounts[] = {
    {"--connections-per-address", &ServerOptions::connectionsPerAddress, 100000},
    {"--new-pupils-per-hour", &ServerOptions::newPupilsPerHour, 100000},
    {"--most-pupils", &ServerOptions::mostPupils, 1000000},
    {"--keep-history-days", &ServerOptions::keepHistoryDays, 100000},
};

// Knows the options that take a value, so that the parser can tell a missing value from an unknown
// name. "--migrate" is absent because it takes none and is handled earlier.
bool IsKnown(const std::string& arg) {
  return arg == "--listen" || arg == "--name" || arg == "--trusted-proxy" ||
         std::any_of(std::begin(kFlags), std::end(kFlags), [&](const Flag& flag) { return arg == flag.name; }) ||
         std::any_of(std::begin(kCounts), std::end(kCounts), [&](const Count& count) { return arg == count.name; });
}

// False has two meanings: `arg` is no count option and `error` is untouched, or its value is bad
// and `error` says why. The caller tells them apart by `error`, which must therefore be empty on
// entry.
bool TakeCount(const std::string& arg, const std::string& value, ServerOptions& options, std::string& error) {
  for (const Count& count : kCounts) {
    if (arg != count.name) continue;
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // A number too big for long needs no test of its own: strtol returns the largest long, which
    // is above every `most`. "--most-pupils 0" fails on the lower bound and is told the range 1 to
    // 1000000.
    if (value.empty() || *end != '\0' || number < 1 || number > count.most) {
      error = arg + " " + value + " is not a number from 1 to " + std::to_string(count.most);
      return false;
    }
    options.*(count.field) = static_cast<std::size_t>(number);
    return true;
  }
  return false;
}

// The service's secrets (systemd's LoadCredential=): a file of the folder
// named after the secret, bare or as "calcuvane_NAME" (a whole folder loaded
// as "calcuvane"), stands for its option when that is not given. A secret
// that is missing leaves its option off, as a folder that is missing does.
void TakeCredentials(ServerOptions& options) {
  if (options.credentialsDir.empty()) return;
  // These names are those of files in the folder, not of options.
  const Flag secrets[] = {{"teacher-passphrase", &ServerOptions::passphraseFile},
                          {"tls-cert", &ServerOptions::tlsCert},
                          {"tls-key", &ServerOptions::tlsKey},
                          {"class-code", &ServerOptions::classCodeFile}};
  for (const Flag& secret : secrets) {
    std::string& field = options.*(secret.field);
    for (const char* prefix : {"calcuvane_", ""}) {
      const std::string path = options.credentialsDir + "/" + prefix + secret.name;
      // Testing for an empty field on each pass sets the precedence: an option already given
      // stays, then "calcuvane_tls-key" wins over "tls-key". What is stored is the path; the
      // secret itself is read later.
      if (field.empty() && ::access(path.c_str(), R_OK) == 0) field = path;
    }
  }
}

// A school's classes have their codes and teachers in the school's own
// folder: the one-class options have no place beside it.
bool CheckSchool(const ServerOptions& options, std::string& error) {
  if (!IsDirectory(options.schoolDir)) {
    error = "--school " + options.schoolDir + " is not a folder";
  } else if (options.recordsDir != ".") {
    // "." counts as not given, so an explicit "--records ." passes too.
    error = "--records and --school do not go together: a school's classes are its folders";
  } else if (!options.classCodeFile.empty() || !options.passphraseFile.empty()) {
    // These fields may also have been filled from the credentials folder, so a readable
    // "class-code" or "teacher-passphrase" there is refused with a school as well.
    error = "a school keeps its classes' codes and teachers itself: calcuvane-school sets them";
  } else {
    return true;
  }
  return false;
}

// --store folder:DIR is --school DIR; a database URL serves the district.
bool TakeStore(ServerOptions& options, std::string& error) {
  // An array rather than a pointer, so that sizeof gives its length with the closing null: 8 - 1 =
  // 7 characters are cut from "folder:/srv/school", leaving "/srv/school".
  constexpr char kFolder[] = "folder:";
  if (options.storeUrl.empty()) {
    if (!options.migrate) return true;
    error = "--migrate goes with --store postgresql://…";
    return false;
  }
  if (!options.schoolDir.empty()) {
    error = "--store and --school do not go together";
    return false;
  }
  if (options.storeUrl.rfind(kFolder, 0) == 0) {
    options.schoolDir = options.storeUrl.substr(sizeof kFolder - 1);
    // Emptied so that Check and main, which both look at storeUrl, take the school's path and not
    // the district's.
    options.storeUrl.clear();
    if (!options.migrate) return true;
    error = "--migrate goes with a database, not a school folder";
    return false;
  }
  // Whatever does not begin with "folder:" is taken for a database URL from here on; its form is
  // not examined.
  if (options.recordsDir != "." || !options.classCodeFile.empty() || !options.passphraseFile.empty()) {
    error = "a district keeps its classes' codes and teachers itself: calcuvane-school sets them";
    return false;
  }
  return true;
}

// TakeStore has to run first, since it may turn storeUrl into schoolDir, on which the branches
// below depend. The records folder is tested just when one class is served.
bool Check(ServerOptions& options, std::string& error) {
  if (!TakeStore(options, error)) return false;
  if (!options.schoolDir.empty()) {
    if (!CheckSchool(options, error)) return false;
  } else if (!options.storeUrl.empty()) {
    // The URL itself is checked where the database is reached.
  } else if (!options.adminPassphraseFile.empty()) {
    error = "--admin-passphrase-file goes with --school or --store";
    return false;
  } else if (!IsDirectory(options.recordsDir)) {
    error = "--records " + options.recordsDir + " is not a folder";
    return false;
  }
  // The two differ when exactly one is given: both mean HTTPS, neither means plain HTTP.
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return false;
  }
  // An empty webDir passes, because main puts DefaultWebDir() in its place after parsing.
  if (!options.webDir.empty() && !IsDirectory(options.webDir)) {
    error = "--web " + options.webDir + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace

// The null at the end marks where the list stops, as it is handed on as a bare pointer without a
// length. A new option belongs here and also in kFlags, kCounts or a branch of its own in
// ParseServerOptions that IsKnown allows for.
const char* const kServerOptionNames[] = {"--records",
                                          "--listen",
                                          "--teacher-passphrase-file",
                                          "--web",
                                          "--tls-cert",
                                          "--tls-key",
                                          "--name",
                                          "--connections-per-address",
                                          "--class-code-file",
                                          "--new-pupils-per-hour",
                                          "--most-pupils",
                                          "--config",
                                          "--credentials",
                                          "--keep-history-days",
                                          "--school",
                                          "--admin-passphrase-file",
                                          "--store",
                                          "--migrate",
                                          "--trusted-proxy",
                                          nullptr};

// The defaults named in this text are typed by hand, so a change of a default must be made here
// too.
void PrintServerHelp() {
  program_info::PrintText(
      {"Usage: calcuvane-server [OPTION]...\n"
       "Serve Calcuvane Fractions to a classroom: the tutor's page to every pupil's\n"
       "browser, the class's records in one studat.dat, and the whole class to the\n"
       "teacher at /class.\n\n"
       "      --records DIR     the class folder, where studat.dat lives (default: the\n"
       "                        current folder)\n"
       "      --listen HOST:PORT\n"
       "                        where to listen (default 127.0.0.1:8080; a classroom\n"
       "                        uses 0.0.0.0:8080; port 0 takes any free port)\n"
       "      --teacher-passphrase-file FILE\n"
       "                        the teacher's passphrase, on the file's first line;\n"
       "                        without it the teacher's pages are off\n"
       "      --web DIR         the tutor's page (default: the build's or the installed)\n"
       "      --tls-cert FILE --tls-key FILE\n"
       "                        serve HTTPS with this certificate and key\n"
       "      --class-code-file FILE\n"
       "                        the class's code, on the file's first line: every\n"
       "                        pupil's page must give it (the page asks once)\n"
       "      --new-pupils-per-hour N\n"
       "                        new pupils one computer may add an hour (default 100)\n"
       "      --most-pupils N   pupils the class file may hold (default 1000)\n"
       "      --keep-history-days N\n"
       "                        each night, drop the history's lines older than N\n"
       "                        days (default 400)\n"
       "      --name NAME       a name or address pupils open the server by, besides\n"
       "                        this computer's own names and addresses (repeatable)\n"
       "      --connections-per-address N\n"
       "                        connections one computer may hold at once (default 64)\n"
       "      --config FILE     settings from FILE, one 'option value' a line (the\n"
       "                        options above without '--'; '#' comments); the\n"
       "                        command line wins\n"
       "      --credentials DIR\n"
       "                        the secrets the service manager passes: files named\n"
       "                        teacher-passphrase, tls-cert, tls-key and class-code\n"
       "                        (or with 'calcuvane_' before), each used when present\n"
       "      --school DIR      serve every class of the school folder DIR (each\n"
       "                        class DIR/CLASS; kept with calcuvane-school)\n"
       "      --admin-passphrase-file FILE\n"
       "                        with --school: the passphrase of user 'admin', who\n"
       "                        reaches every class (with --store, every school's)\n"
       "      --store folder:DIR\n"
       "                        the same as --school DIR\n"
       "      --store postgresql:///DB?host=…&passfile=…\n"
       "                        serve every school of the district's database, each\n"
       "                        at /schools/NAME/ (no password in the URL: PGPASSFILE\n"
       "                        or passfile=; another host needs sslmode=verify-full)\n"
       "      --migrate         with a database: bring its schema up to this program's\n"
       "                        first (else an older schema is refused)\n"
       "      --trusted-proxy CIDR\n"
       "                        a load balancer's address or range (10.0.0.0/8,\n"
       "                        2001:db8::/32): its connections are not limited per\n"
       "                        address, and a request through it counts as from the\n"
       "                        client X-Forwarded-For names (repeatable)\n"
       "      --help            print this help and exit\n"
       "      --version         print the version and exit\n\n"
       "The teacher signs in as user 'teacher' with the passphrase. SIGINT or SIGTERM\n"
       "stops the server once the saves it has are on disk.\n"});
}

bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error) {
  const config_file::Arguments arguments(argc, argv, kServerOptionNames);
  if (!arguments.Ok(error)) return false;
  // From here on argc and argv stand for the list that config_file::Arguments yields, no longer
  // for what main was given.
  argc = arguments.Count();
  argv = arguments.Values();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Must come before a value is fetched, or it would swallow the argument after it.
    if (arg == "--migrate") {
      options.migrate = true;
      continue;
    }
    const bool known = IsKnown(arg);
    // Just the end of the list counts as a missing value. The next argument is taken as it is,
    // even when it looks like an option: "--web --migrate" names a folder called "--migrate".
    if (!known || i + 1 >= argc) {
      error = known ? arg + " needs a value" : "unknown argument " + arg;
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--listen") {
      if (!ParseListen(value, options)) {
        error = "--listen " + value + " is not HOST:PORT";
        return false;
      }
      continue;
    }
    if (arg == "--name") {
      // Names add up, as trusted proxies do; for the other options with a value, a later one
      // replaces the earlier.
      options.names.push_back(value);
      continue;
    }
    if (arg == "--trusted-proxy") {
      // Parsed here to refuse a bad range at start. The range is then dropped and the text is what
      // is kept.
      AddressRange range;
      if (!ParseAddressRange(value, range, error)) return false;
      options.trustedProxies.push_back(value);
      continue;
    }
    if (TakeCount(arg, value, options, error)) continue;
    // TakeCount has failed: a message means a bad number, while none means that the option is
    // looked up among the flags.
    if (!error.empty()) return false;
    const Flag* flag = nullptr;
    for (const Flag& candidate : kFlags) {
      if (arg == candidate.name) flag = &candidate;
    }
    // IsKnown has already matched the name, so this guards against a name added there without a
    // row or a branch here, which would otherwise use a null pointer below.
    if (!flag) {
      error = "unknown argument " + arg;
      return false;
    }
    options.*(flag->field) = value;
  }
  TakeCredentials(options);
  return Check(options, error);
}

// `option` serves the message alone. `secret` may be changed even when this returns false, so use
// it only on true.
bool ReadSecretLine(const char* option, const std::string& path, std::string& secret, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = std::string(option) + " " + path + " cannot be read";
    return false;
  }
  std::getline(file, secret);
  // getline drops the line feed but leaves the carriage return of a file saved with Windows line
  // ends: "abc\r\n" yields "abc". Spaces are kept as part of the secret.
  if (!secret.empty() && secret.back() == '\r') secret.pop_back();
  if (secret.empty()) {
    error = "the first line of " + path + " is empty";
    return false;
  }
  return true;
}

bool ReadPassphrase(const std::string& path, std::string& passphrase, std::string& error) {
  if (ReadSecretLine("--teacher-passphrase-file", path, passphrase, error)) return true;
  // Recognises the empty-line error by its opening words, which must stay in step with the message
  // in ReadSecretLine. The error for an unreadable file begins with the option's name and is
  // passed on unchanged.
  if (error.rfind("the first line", 0) == 0) error = "the first line of " + path + " holds no passphrase";
  return false;
}

std::string DefaultWebDir() {
  char self[PATH_MAX];
  // readlink writes no closing null, so one byte is held back for the one added below.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  // Without the program's own path, fall back to "web" in the current folder.
  if (length <= 0) return "web";
  self[length] = '\0';
  std::string folder(self);
  // Cuts the program's name off: "/usr/bin/calcuvane-server" becomes "/usr/bin". The result is
  // then "/usr/bin/web" if that folder exists, else "/usr/bin/../share/calcuvane/web", which is
  // returned without a test; main's start reports a page that is not there.
  folder.resize(folder.rfind('/'));
  if (IsDirectory(folder + "/web")) return folder + "/web";
  return folder + "/../share/calcuvane/web";
}

}  // namespace class_server
