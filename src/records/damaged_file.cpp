// A class file cut short (a disk that filled, a copy that stopped) holds a
// fragment of its last record: the save keeps the whole records only, so
// the file as it was goes aside first and nothing of it is lost.
#include <cerrno>
#include <ctime>

#include "records/folder_files.h"
#include "records/folder_records.h"

namespace records {

namespace {

constexpr int kMostCopiesInOneSecond = 1000;

std::string CopyName(const std::string& folder, int number) {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "studat.dat.damaged-%Y%m%d-%H%M%S", &local);
  std::string path = folder + "/" + name;
  if (number > 0) path += "-" + std::to_string(number);
  return path;
}

}  // namespace

bool KeepDamagedFile(const std::string& folder, const std::vector<std::uint8_t>& bytes, std::string& copy) {
  for (int number = 0; number < kMostCopiesInOneSecond; ++number) {
    copy = CopyName(folder, number);
    const int fd = folder_files::CreateNew(copy);
    if (fd < 0 && errno == EEXIST) continue;  // an earlier copy keeps its name
    if (fd < 0) return false;
    bool kept = folder_files::WriteAll(fd, bytes.data(), bytes.size()) && folder_files::SyncToDisk(fd);
    kept = folder_files::Close(fd) && kept;
    if (!kept) folder_files::Remove(copy);
    return kept;
  }
  return false;
}

}  // namespace records
