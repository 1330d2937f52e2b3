// A fresh machine over an empty temporary directory, for the student file.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "front_ends/shared/scripted_front_end.h"
#include "platform/machine_control.h"
#include "records/student_record.h"
#include "shell/shell.h"

namespace records_test {

using Bytes = std::vector<std::uint8_t>;

// Every member starts at zero and only the names and the first topic's counts are filled, so two
// calls with the same arguments compare equal byte for byte. strncpy pads a short name with zeros,
// but a name of sixteen characters or more is cut there and gets no terminator.
inline records::StudentRecord Pupil(const char* first, const char* last, std::int16_t tried = 0,
                                    std::int16_t correct = 0) {
  records::StudentRecord record = {};
  std::strncpy(record.firstName, first, sizeof record.firstName);
  std::strncpy(record.lastName, last, sizeof record.lastName);
  record.topicTried[0][0] = tried;
  record.topicCorrect[0][0] = correct;
  return record;
}

// Copies the record's memory as it stands, since the tests expect the file to hold exactly these
// bytes. This needs a record without pointers or other owned storage.
inline Bytes BytesOf(const records::StudentRecord& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(p, p + sizeof record);
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class StudentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // is copied to directory_ only after the call.
    char pattern[] = "/tmp/studat-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    platform::MachineConfig config;
    config.directory = directory_;
    frontEnd_.EchoConsole(false);
    platform::PowerOn(frontEnd_, config);
    shell::ResetProgramState();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string PathOf(const char* name) const { return directory_ + "/" + name; }

  void WriteStudentFile(const Bytes& bytes) const {
    // Truncation drops the old content, so a shorter file leaves no tail of a longer one. The
    // stream closes on return, which flushes the bytes before the code under test opens the file.
    std::ofstream out(PathOf("studat.dat"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A missing file gives an empty result, the same as a file of no bytes.
  Bytes StudentFile() const {
    std::ifstream in(PathOf("studat.dat"), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Names of the directory's files that a save could have left behind.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      const std::string name = entry.path().filename().string();
      // Only the start of the name counts and case matters: STMP_notes.txt is listed, stmp000000
      // is not.
      if (name.rfind("STMP", 0) == 0) names.push_back(name);
    }
    // The names come in directory order, which is unspecified, so a test expecting several must
    // sort them first.
    return names;
  }

  const std::string& Console() const { return frontEnd_.Console(); }

  std::string directory_;
  platform::ScriptedFrontEnd frontEnd_;
};

}  // namespace records_test
