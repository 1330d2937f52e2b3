// calcuvane-school --school DIR COMMAND ...: keeps a school folder, a
// folder a class (DIR/CLASS, its tutors' "studat.dat") and the school's
// directory in DIR/.school: classes and their codes, teachers, who has
// which class, the class lists, and each pupil's data shown or erased.
// With --store postgresql://… --school-name NAME it keeps one school of the
// district's database the same way, and the district's schema and schools.
#include <cstdio>
#include <cstring>

#include "front_ends/school_tool/district.h"
#include "front_ends/school_tool/tool.h"
#include "front_ends/shared/program_info.h"
#include "school/names.h"
#include "school/secrets.h"

namespace {

using school_tool::Tool;

// What a command works on: one school (a folder's or the database's), a
// school of the database only, or the database as a whole.
enum class Reach { School, DatabaseSchool, District, Schema };

// One row of the command table. Find holds the command line against words and options, main hands
// makesSchool and reach to OpenStore, and changes decides whether a finished run is recorded.
struct Command {
  const char* name;
  std::size_t words;
  const char* options;  // the options it takes, each ending in a blank
  int (*run)(Tool&);
  bool makesSchool;
  Reach reach;
  bool changes;  // kept in the district's audit table
};

// The commands index call.words without checking its size, so the count in a row must cover every
// index its function uses. Of these rows only add-class and add-teacher set makesSchool.
constexpr Command kCommands[] = {
    {"add-class", 1, "", school_tool::AddClass, true, Reach::School, true},
    {"remove-class", 1, "--delete-pupils ", school_tool::RemoveClass, false, Reach::School, true},
    {"code", 1, "", school_tool::ShowCode, false, Reach::School, false},
    {"new-code", 1, "", school_tool::NewCode, false, Reach::School, true},
    {"list", 0, "", school_tool::ListSchool, false, Reach::School, false},
    {"add-teacher", 1, "--passphrase-file ", school_tool::AddTeacher, true, Reach::School, true},
    {"set-passphrase", 1, "--passphrase-file ", school_tool::SetPassphrase, false, Reach::School, true},
    {"remove-teacher", 1, "", school_tool::RemoveTeacher, false, Reach::School, true},
    {"assign", 2, "", school_tool::AssignClass, false, Reach::School, true},
    {"unassign", 2, "", school_tool::UnassignClass, false, Reach::School, true},
    {"import-roster", 2, "--columns --class-id --skip-bad ", school_tool::ImportRoster, false, Reach::School, true},
    {"export-pupil", 3, "", school_tool::ExportPupil, false, Reach::School, false},
    {"delete-pupil", 3, "", school_tool::DeletePupil, false, Reach::School, true},
    {"prune", 0, "--older-than ", school_tool::PruneHistory, false, Reach::School, true},
    {"migrate", 0, "", school_tool::MigrateDistrict, false, Reach::Schema, true},
    {"add-school", 1, "", school_tool::AddSchool, false, Reach::District, true},
    {"list-schools", 0, "", school_tool::ListSchools, false, Reach::District, false},
    {"import-folder", 2, "", school_tool::ImportFolder, false, Reach::DatabaseSchool, true},
    {"export-folder", 2, "", school_tool::ExportFolder, false, Reach::DatabaseSchool, false},
    {"import-school", 1, "", school_tool::ImportSchool, false, Reach::District, true},
    {"export-school", 1, "", school_tool::ExportSchool, false, Reach::DatabaseSchool, false},
};

// The closing nullptr marks the end of the list for EndsAtOptions, which is handed no length. A
// new option belongs here, in the options of its command's row and, if it takes a value, in
// kValued.
const char* const kOptionNames[] = {"--school",   "--store",    "--school-name",   "--passphrase-file", "--columns",
                                    "--class-id", "--skip-bad", "--delete-pupils", "--older-than",      nullptr};
const char* const kValued[] = {"--school",  "--store",    "--school-name", "--passphrase-file",
                               "--columns", "--class-id", "--older-than"};

// The text is written by hand, not built from kCommands, so a new command or option needs its line
// here as well.
void PrintHelp() {
  program_info::PrintText(
      {"Usage: calcuvane-school --school DIR COMMAND ...\n"
       "       calcuvane-school --store URL [--school-name NAME] COMMAND ...\n"
       "Keep a school of Calcuvane Fractions: a folder DIR/CLASS a class, where its\n"
       "tutors share studat.dat, and the school's own data in DIR/.school; or a\n"
       "school of a district's PostgreSQL database (URL postgresql://..., its\n"
       "password in PGPASSFILE or passfile=, never in the URL), or folder:DIR.\n\n"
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
       "  prune --older-than DAYS         erase every class's history older than DAYS days\n\n"
       "With a database:\n"
       "  migrate                         bring the schema up to date (the owner's role)\n"
       "  add-school NAME, list-schools   the district's schools\n"
       "  import-folder CLASS DIR         a class folder's studat.dat and history.csv in\n"
       "  export-folder CLASS DIR         and out again, as they went in\n"
       "  import-school DIR               a whole school folder in, as --school-name\n"
       "  export-school DIR               the school out to a new school folder\n\n"
       "      --help            print this help and exit\n"
       "      --version         print the version and exit\n\n"
       "Exit status: 0 done, 2 bad input, 1 the school could not be read or written.\n"});
}

// What the audit table keeps of a change: the command and its words, a
// pupil's names only as the school's keyed digest (the erased pupil's name
// must not stay behind).
std::string AuditLine(Tool& tool) {
  // For the school north, assigning ann to 3B gives "school north: assign ann 3B"; without a
  // school name the line starts at the command.
  std::string line = tool.call.schoolName.empty() ? "" : "school " + tool.call.schoolName + ": ";
  line += tool.call.command;
  std::vector<std::string> words = tool.call.words;
  std::string key;
  if (tool.call.command == "delete-pupil" && tool.directory && tool.directory->SchoolKey(key).ok()) {
    // The words are CLASS LAST FIRST. Both names are folded before the digest, so spellings that
    // fold to the same letters give the same digest.
    const std::string names = school::FoldPupilName(words[1]).letters + " " + school::FoldPupilName(words[2]).letters;
    words[1] = "pupil " + school::ShortDigest(key, names);
    // The digest in words[1] stands for both names, so the first name is dropped: CLASS LAST FIRST
    // becomes the class, then "pupil" and the digest.
    words.pop_back();
  }
  for (const std::string& word : words) line += " " + word;
  return line;
}

// Tells Parse whether the argument after an option is its value or stands on its own.
bool IsValued(const std::string& option) {
  for (const char* valued : kValued) {
    if (option == valued) return true;
  }
  return false;
}

// Splits the arguments into the command, its words and its options, which may stand anywhere among
// them. With --school S import-roster 3B list.csv --skip-bad, the command is import-roster, the
// words are 3B and list.csv, and --skip-bad maps to "". Whether the command exists and takes these
// is left to Find.
bool Parse(int argc, char** argv, school_tool::Invocation& call, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // rfind with position 0 matches only at the start, so this asks whether the argument begins
    // with two dashes. An argument with a single dash counts as a word.
    if (arg.rfind("--", 0) != 0) {
      (call.command.empty() ? call.command : call.words.emplace_back()) = arg;
      continue;
    }
    // A valued option at the very end has nothing to take. Checking before argv is advanced keeps
    // the read below within the arguments.
    if (IsValued(arg) && i + 1 >= argc) error = arg + " needs a value";
    if (!error.empty()) return false;
    // The value is consumed here whatever it looks like, even if it begins with two dashes. An
    // option given twice keeps its last value.
    call.values[arg] = IsValued(arg) ? argv[++i] : "";
  }
  // These three say where the school is, not what the command does. They move to their own fields
  // and leave the map, because Find refuses any option left in it that the command's row does not
  // list.
  for (const auto& [option, field] : {std::pair{"--school", &call.schoolDir}, std::pair{"--store", &call.storeUrl},
                                      std::pair{"--school-name", &call.schoolName}}) {
    if (call.values.count(option) != 0) *field = call.values[option];
    call.values.erase(option);
  }
  // The two are equal when both are empty or both are filled, so this refuses neither as well as
  // both. An option with an empty value counts as not given.
  if (call.schoolDir.empty() == call.storeUrl.empty()) error = "either --school DIR or --store URL is needed";
  if (error.empty() && call.command.empty()) error = "a command is needed";
  return error.empty();
}

// Returns the command's row, or null with the reason in error. When several things are wrong, the
// last one found is the one reported.
const Command* Find(const school_tool::Invocation& call, std::string& error) {
  for (const Command& command : kCommands) {
    if (call.command != command.name) continue;
    // The count must match exactly, too many words being refused like too few; this is what lets
    // the commands read words[0] and onwards directly.
    if (call.words.size() != command.words) error = call.command + " takes " + std::to_string(command.words) + " words";
    for (const auto& [option, value] : call.values) {
      // The blank closes the name, so a part of an option does not pass for the whole: "--class "
      // is not found in "--class-id ".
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
  // True means the run is over at the options, as with --help, and status then holds the exit
  // status.
  if (program_info::EndsAtOptions(argc, argv, school_tool::kProgram, PrintHelp, kOptionNames, status)) return status;
  Tool tool;
  std::string error;
  // Find runs only on a line that Parse accepted. Either way a null command leaves the reason in
  // error for the usage message.
  const Command* command = Parse(argc, argv, tool.call, error) ? Find(tool.call, error) : nullptr;
  if (command == nullptr) return program_info::RefuseUsage(school_tool::kProgram, error);
  // This comes before the store is opened and the command run, so no command that makes a code or
  // a hash starts without a random source.
  if (!school::StartSecrets()) return school_tool::Fail(school_tool::kCannot, "no random source for the secrets");
  // A --store value beginning with "folder:" names a folder, so it does not count as a database
  // for the commands that need one.
  const bool database = !tool.call.storeUrl.empty() && tool.call.storeUrl.rfind("folder:", 0) != 0;
  if (command->reach != Reach::School && !database)
    return program_info::RefuseUsage(school_tool::kProgram, command->name + std::string(" needs --store URL"));
  // The three flags say whether a missing school may be made, whether the command works within one
  // school, and whether it is about the schema. import-school passes false for all three and sets
  // its school up itself.
  status = school_tool::OpenStore(tool, command->makesSchool,
                                  command->reach == Reach::School || command->reach == Reach::DatabaseSchool,
                                  command->reach == Reach::Schema);
  if (status != school_tool::kDone) return status;
  status = command->run(tool);
  // Only a change that ended with kDone is recorded, and the exit status stays the command's own.
  if (status == school_tool::kDone && command->changes) school_tool::RecordChange(tool, AuditLine(tool));
  return status;
}
