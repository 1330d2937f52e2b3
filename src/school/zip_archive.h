// The members of a zip file read in memory, as a school's system exports a
// class list: only the members asked for are inflated, each to at most
// `limit` bytes, and a zip holding a member that would leave its folder (an
// absolute or ".." path) or a link is refused whole.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace school {

constexpr std::size_t kZipMemberLimit = 64u << 20;

struct ZipReading {
  std::map<std::string, std::string> members;  // wanted name (as asked) -> bytes
  std::string problem;                         // empty when read
};

// `wanted`: file names matched without case against each member's last
// path component; other members are left as they are.
ZipReading ReadZipMembers(const std::string& zip, const std::vector<std::string>& wanted,
                          std::size_t limit = kZipMemberLimit);

bool LooksLikeZip(const std::string& bytes);

}  // namespace school
