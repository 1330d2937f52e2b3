/*
 * Hands the reading, erasing and removal of a class's records straight to one ClassFolder, which
 * is given the lock request on construction and lives as long as this object; the folder's path is
 * kept beside it.
 */
#include "front_ends/school_tool/class_records.h"

namespace school_tool {

FolderClass::FolderClass(const std::string& folder, bool lock) : folder_(folder), class_(folder, lock) {}

bool FolderClass::locked() const { return class_.locked(); }

bool FolderClass::Read(std::vector<classroom::PupilRow>& rows) { return class_.Read(rows); }

bool FolderClass::Erase(const std::string& last, const std::string& first, std::vector<std::string>& erased,
                        std::string& reason) {
  return class_.Erase(last, first, erased, reason);
}

bool FolderClass::RemoveFiles(bool& folderLeft, std::string& reason) { return class_.RemoveFiles(folderLeft, reason); }

}  // namespace school_tool
