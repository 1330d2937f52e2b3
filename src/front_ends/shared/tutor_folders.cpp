/*
 * Decides which folder holds the records and which stands for PAK, from the options first and the
 * process's surroundings second. ReadSurroundings gathers the environment and the program's path
 * into a plain struct, and ChooseFolders works from that struct, so the choice can be made for
 * invented surroundings as well. The records folder is chosen first because the search for PAK
 * looks inside it.
 */
#include "front_ends/shared/tutor_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace runner {

namespace {

namespace fs = std::filesystem;

// Unset and empty come out the same, so setting CALCUVANE_RECORDS to nothing counts as not giving
// it.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// A PAK folder in `folder`, matched as the machine matches DOS names.
bool HoldsPak(const std::string& folder) { return IsFolder(platform::HostNameIn(folder, "PAK")); }

std::string ProgramFolder(const std::string& executable) {
  return executable.empty() ? std::string() : fs::path(executable).parent_path().string();
}

bool Absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Every missing folder of path made, each for the user alone, as the base
// directory rules ask of a folder they create.
bool MakeFolders(const std::string& path) {
  fs::path built;
  for (const fs::path& part : fs::path(path)) {
    built /= part;
    // A part that exists already is fine, which also covers the leading "/". EEXIST is reported
    // for a plain file as well, hence the folder check at the end.
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsFolder(path);
}

// The first source that applies wins, and a bad one is not passed over: a CALCUVANE_RECORDS that
// is no folder is a fault, not a reason to try the next. The option folders are taken as they are,
// since ParseOptions has checked them.
FolderFault ChooseRecords(const Options& options, const Surroundings& around, std::string& records,
                          std::string& error) {
  if (!options.dir.empty()) {
    records = options.dir;
    return FolderFault::None;
  }
  if (!options.records.empty()) {
    records = options.records;
    return FolderFault::None;
  }
  if (!around.recordsVariable.empty()) {
    records = around.recordsVariable;
    if (IsFolder(records)) return FolderFault::None;
    error = "CALCUVANE_RECORDS=" + records + " is not a directory";
    return FolderFault::Unusable;
  }
  if (HoldsPak(around.startFolder) || HoldsPak(ProgramFolder(around.executable))) {
    records = around.startFolder;
    return FolderFault::None;
  }
  // The base directory rules ignore a relative XDG_DATA_HOME.
  const std::string base = Absolute(around.xdgDataHome) ? around.xdgDataHome
                           : Absolute(around.home)      ? around.home + "/.local/share"
                                                        : std::string();
  // Reached when neither path is absolute; a relative HOME counts as none.
  if (base.empty()) {
    error = "no home folder to keep the records in (set HOME, or give --records DIR)";
    return FolderFault::CannotCreate;
  }
  // With HOME=/home/pupil and no XDG_DATA_HOME this is /home/pupil/.local/share/calcuvane.
  records = base + "/calcuvane";
  if (MakeFolders(records)) return FolderFault::None;
  error = "cannot make the records folder " + records;
  return FolderFault::CannotCreate;
}

// An empty data with no fault means that no separate folder was chosen: PAK belongs to the records
// folder, or none was found. Finding none is not a fault here.
FolderFault ChooseData(const Options& options, const Surroundings& around, const std::string& records,
                       std::string& data, std::string& error) {
  // --dir is the seed's one folder: PAK\ lies in it unless --data says otherwise.
  data = options.data;
  if (!data.empty() || !options.dir.empty()) return FolderFault::None;
  if (!around.dataVariable.empty()) {
    data = around.dataVariable;
    if (IsFolder(data)) return FolderFault::None;
    error = "CALCUVANE_DATA=" + data + " is not a directory";
    return FolderFault::Unusable;
  }
  if (HoldsPak(records) || around.executable.empty()) return FolderFault::None;
  // The installed folder goes before the one beside the program. For /opt/x/bin/prog the second
  // candidate is /opt/x/bin/PAK.
  for (const std::string& candidate :
       {InstalledDataFolder(around.executable) + "/PAK", ProgramFolder(around.executable) + "/PAK"}) {
    if (IsFolder(candidate)) {
      data = candidate;
      break;
    }
  }
  return FolderFault::None;
}

}  // namespace

// Works on the text of the path alone, folding any ".." without touching the disk, so the folder
// need not exist.
std::string InstalledDataFolder(const std::string& executable) {
  return (fs::path(ProgramFolder(executable)) / CALCUVANE_DATA_FROM_PROGRAM).lexically_normal().string();
}

Surroundings ReadSurroundings() {
  Surroundings around;
  around.recordsVariable = Variable("CALCUVANE_RECORDS");
  around.dataVariable = Variable("CALCUVANE_DATA");
  around.xdgDataHome = Variable("XDG_DATA_HOME");
  around.home = Variable("HOME");
  // The account database is asked only when HOME is unset or empty.
  if (around.home.empty()) {
    if (const passwd* account = ::getpwuid(::getuid())) around.home = account->pw_dir ? account->pw_dir : "";
  }
  std::error_code ec;
  // If the link cannot be read the path is empty, and ChooseData then skips the folders found from
  // the program.
  around.executable = fs::read_symlink("/proc/self/exe", ec).string();
  return around;
}

FolderFault ChooseFolders(const Options& options, const Surroundings& surroundings, platform::MachineConfig& machine,
                          std::string& error) {
  std::string records, data;
  FolderFault fault = ChooseRecords(options, surroundings, records, error);
  if (fault == FolderFault::None) fault = ChooseData(options, surroundings, records, data, error);
  if (fault != FolderFault::None) return fault;
  // Set only when both choices succeeded, so a fault leaves the machine's folders alone. A records
  // folder made on the way stays, even if the data choice then fails.
  machine.directory = records;
  machine.dataDirectory = data;
  return FolderFault::None;
}

}  // namespace runner
