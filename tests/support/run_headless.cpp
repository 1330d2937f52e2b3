/*
 * Runs the headless program on a directory and gathers what it leaves behind. RunHeadless makes an
 * evidence folder, adds the output flags the caller did not give, lets Spawn wait for the end, and
 * only then reads the files into the HeadlessRun. That object owns the folder and removes it, so
 * moves must hand the ownership on. TutorDirectory owns its temporary copy of the PAK folder in
 * the same way, but cannot be copied or moved.
 */
#include "run_headless.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

extern char** environ;

namespace test_support {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  // A file that cannot be opened gives a stream whose first read fails, so both iterators are
  // equal at once and the string is empty. Binary mode keeps the bytes as they are.
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::filesystem::path MakeTempDir(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp writes the chosen name over the six X's, so the pattern itself is the path afterwards.
  // An empty path tells the callers that no folder was made.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

bool Names(const std::vector<std::string>& arguments, const char* flag) {
  // Only a whole argument equal to the flag counts, not one that merely begins with it.
  return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
}

// Runs argv with standard output and error into outputPath; the exit status or -1.
int Spawn(const std::vector<std::string>& argv, const std::filesystem::path& outputPath) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno, and it does not search PATH, so
  // args[0] has to be a path.
  const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait while the child still runs, so only other errors give up.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::filesystem::path HeadlessRunnerPath() {
  if (const char* path = std::getenv("CALCUVANE_HEADLESS")) return path;
  return CALCUVANE_HEADLESS_PATH;
}

std::string ReadHostFile(const std::filesystem::path& path) { return ReadAll(path); }

std::filesystem::path BuildPakPath() { return CALCUVANE_PAK_PATH; }

TutorDirectory::TutorDirectory() : path_(MakeTempDir("calcuvane-dir-")) {
  if (path_.empty()) return;
  // With an error code the copy does not throw; after a failure the directory may lack some or all
  // of PAK.
  std::error_code ec;
  std::filesystem::copy(BuildPakPath(), path_ / "PAK", std::filesystem::copy_options::recursive, ec);
}

TutorDirectory::~TutorDirectory() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TutorDirectory::ReadFile(const std::string& relative) const { return ReadAll(path_ / relative); }

void TutorDirectory::WriteFile(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = path_ / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream(path, std::ios::binary) << bytes;
}

// The members start from their defaults, so the assignment finds an empty evidenceDir and removes
// nothing.
HeadlessRun::HeadlessRun(HeadlessRun&& other) noexcept { *this = std::move(other); }

HeadlessRun& HeadlessRun::operator=(HeadlessRun&& other) noexcept {
  if (this != &other) {
    std::error_code ec;
    // The old folder has to go before its path is overwritten, as no other member remembers it.
    if (!evidenceDir.empty()) std::filesystem::remove_all(evidenceDir, ec);
    status = other.status;
    transcript = std::move(other.transcript);
    soundLog = std::move(other.soundLog);
    output = std::move(other.output);
    screenshotPath = std::move(other.screenshotPath);
    evidenceDir = std::move(other.evidenceDir);
    // A moved-from path has no promised value; clearing it keeps the other object's destructor
    // from removing the folder that now belongs here.
    other.evidenceDir.clear();
  }
  return *this;
}

HeadlessRun::~HeadlessRun() {
  std::error_code ec;
  if (!evidenceDir.empty()) std::filesystem::remove_all(evidenceDir, ec);
}

HeadlessRun RunHeadless(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
  HeadlessRun run;
  run.evidenceDir = MakeTempDir("calcuvane-run-");
  // The status is still -1 here, so a missing folder looks like a run that did not end normally.
  if (run.evidenceDir.empty()) return run;
  const std::filesystem::path transcriptPath = run.evidenceDir / "transcript.txt";
  const std::filesystem::path soundPath = run.evidenceDir / "sound.txt";
  std::vector<std::string> argv = {HeadlessRunnerPath().string(), "--dir", directory.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // When the caller names the flag, the file goes to the caller's path and run.transcript stays
  // empty; the test reads that file itself. The sound log works alike, and for a screenshot
  // screenshotPath stays empty.
  if (!Names(arguments, "--transcript")) argv.insert(argv.end(), {"--transcript", transcriptPath.string()});
  if (!Names(arguments, "--sound")) argv.insert(argv.end(), {"--sound", soundPath.string()});
  if (!Names(arguments, "--screenshot")) {
    run.screenshotPath = run.evidenceDir / "screen.png";
    argv.insert(argv.end(), {"--screenshot", run.screenshotPath.string()});
  }
  const std::filesystem::path outputPath = run.evidenceDir / "output.txt";
  run.status = Spawn(argv, outputPath);
  run.output = ReadAll(outputPath);
  run.transcript = ReadAll(transcriptPath);
  run.soundLog = ReadAll(soundPath);
  return run;
}

}  // namespace test_support
