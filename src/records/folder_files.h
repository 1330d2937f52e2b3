// The host file services the folder store uses, by host path: each one a
// single system call or two, so that a test can fail or stop the store at
// any of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace records::folder_files {

// A descriptor, or -1 (errno says why: ENOENT when there is no such file).
int OpenToRead(const std::string& path);
// Bytes read, 0 at the end, -1 on a failure.
long Read(int fd, void* buffer, std::size_t bytes);
// A new file "STMPxxxxxx" in the folder, its name in `name`; -1 when none
// could be made.
int CreateTemporary(const std::string& folder, char (&name)[16]);
// A new file at `path`; -1 when it exists already or cannot be made.
int CreateNew(const std::string& path);
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count);
bool SyncToDisk(int fd);
bool Close(int fd);
bool Rename(const std::string& from, const std::string& to);
bool Remove(const std::string& path);
bool SyncFolder(const std::string& folder);

// The names of the folder's files made from the temporary template.
std::vector<std::string> TemporaryFilesIn(const std::string& folder);

}  // namespace records::folder_files
