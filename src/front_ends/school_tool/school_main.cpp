// calcuvane-school --school DIR COMMAND ...: keeps a school folder, a
// folder a class (DIR/CLASS, its tutors' "studat.dat") and the school's
// directory in DIR/.school: classes and their codes, teachers, who has
// which class, the class lists, and each pupil's data shown or erased.
#include <cstdio>
#include <cstring>

#include "front_ends/school_tool/tool.h"
#include "front_ends/shared/program_info.h"
#include "school/secrets.h"

namespace {

using school_tool::Tool;

struct Command {
  const char* name;
  std::size_t words;
  const char* options;  // the options it takes, each ending in a blank
  int (*run)(Tool&);
  bool makesSchool;
};

constexpr Command kCommands[] = {
    {"add-class", 1, "", school_tool::AddClass, true},
    {"remove-class", 1, "--delete-pupils ", school_tool::RemoveClass, false},
    {"code", 1, "", school_tool::ShowCode, false},
    {"new-code", 1, "", school_tool::NewCode, false},
    {"list", 0, "", school_tool::ListSchool, false},
    {"add-teacher", 1, "--passphrase-file ", school_tool::AddTeacher, true},
    {"set-passphrase", 1, "--passphrase-file ", school_tool::SetPassphrase, false},
    {"remove-teacher", 1, "", school_tool::RemoveTeacher, false},
    {"assign", 2, "", school_tool::AssignClass, false},
    {"unassign", 2, "", school_tool::UnassignClass, false},
    {"import-roster", 2, "--columns --class-id --skip-bad ", school_tool::ImportRoster, false},
    {"export-pupil", 3, "", school_tool::ExportPupil, false},
    {"delete-pupil", 3, "", school_tool::DeletePupil, false},
    {"prune", 0, "--older-than ", school_tool::PruneHistory, false},
    {"set-term", 1, "", school_tool::SetTerm, false},
};

const char* const kOptionNames[] = {"--school",   "--passphrase-file", "--columns",    "--class-id",
                                    "--skip-bad", "--delete-pupils",   "--older-than", nullptr};
const char* const kValued[] = {"--school", "--passphrase-file", "--columns", "--class-id", "--older-than"};

void PrintHelp() {
  program_info::PrintText(
      {"Usage: calcuvane-school --school DIR COMMAND ...\n"
       "Keep a school of Calcuvane Fractions: a folder DIR/CLASS a class, where its\n"
       "tutors share studat.dat, and the school's own data in DIR/.school.\n\n"
       "  add-class CLASS                 make the class; prints its class code\n"
       "  remove-class CLASS [--delete-pupils]\n"
       "  code CLASS, new-code CLASS      print the class code, or make a new one\n"
       "  list                            the classes, teachers, pupils, lists\n"
       "  add-teacher NAME --passphrase-file FILE\n"
       "  set-passphrase NAME --passphrase-file FILE\n"
       "  remove-teacher NAME\n"
       "  assign NAME CLASS, unassign NAME CLASS\n"
       "  import-roster CLASS FILE [--columns LAST,FIRST] [--class-id ID] [--skip-bad]\n"
       "                                  a CSV class list, or a OneRoster folder or zip\n"
       "  export-pupil CLASS LAST FIRST   everything kept about the pupil, as JSON\n"
       "  delete-pupil CLASS LAST FIRST   erase everything kept about the pupil\n"
       "  prune --older-than DAYS         erase every class's history older than DAYS days\n"
       "  set-term START                  the day (YYYY-MM-DD) the dashboards' term begins\n\n"
       "      --help            print this help and exit\n"
       "      --version         print the version and exit\n\n"
       "Exit status: 0 done, 2 bad input, 1 the school could not be read or written.\n"});
}

bool IsValued(const std::string& option) {
  for (const char* valued : kValued) {
    if (option == valued) return true;
  }
  return false;
}

bool Parse(int argc, char** argv, school_tool::Invocation& call, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      (call.command.empty() ? call.command : call.words.emplace_back()) = arg;
      continue;
    }
    if (IsValued(arg) && i + 1 >= argc) error = arg + " needs a value";
    if (!error.empty()) return false;
    call.values[arg] = IsValued(arg) ? argv[++i] : "";
  }
  if (call.values.count("--school") != 0) call.schoolDir = call.values["--school"];
  call.values.erase("--school");
  if (call.schoolDir.empty()) error = "--school DIR is needed";
  if (error.empty() && call.command.empty()) error = "a command is needed";
  return error.empty();
}

const Command* Find(const school_tool::Invocation& call, std::string& error) {
  for (const Command& command : kCommands) {
    if (call.command != command.name) continue;
    if (call.words.size() != command.words) error = call.command + " takes " + std::to_string(command.words) + " words";
    for (const auto& [option, value] : call.values) {
      if (std::strstr(command.options, (option + " ").c_str()) == nullptr) error = call.command + " takes no " + option;
    }
    return error.empty() ? &command : nullptr;
  }
  error = "no command " + call.command;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (program_info::EndsAtOptions(argc, argv, school_tool::kProgram, PrintHelp, kOptionNames, status)) return status;
  Tool tool;
  std::string error;
  const Command* command = Parse(argc, argv, tool.call, error) ? Find(tool.call, error) : nullptr;
  if (command == nullptr) return program_info::RefuseUsage(school_tool::kProgram, error);
  if (!school::StartSecrets()) return school_tool::Fail(school_tool::kCannot, "no random source for the secrets");
  tool.directory = school::FolderDirectory::Open(tool.call.schoolDir, command->makesSchool, error);
  if (!tool.directory) return school_tool::Fail(school_tool::kCannot, error);
  return command->run(tool);
}
