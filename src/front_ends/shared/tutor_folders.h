// Where a desktop tutor keeps its pupils' records and finds its PAK\ folder,
// for the window and the headless runner alike.
//
// The records folder (the DOS current directory): --dir DIR as it stands;
// else --records DIR, else $CALCUVANE_RECORDS; else, when the tutor runs
// from its build or from a folder that holds PAK\, the folder it starts
// from; else $XDG_DATA_HOME/calcuvane (~/.local/share/calcuvane), made when
// missing.
//
// The folder PAK\ stands for: --data DIR, else $CALCUVANE_DATA (not with
// --dir); else a PAK folder in the records folder; else the installed one,
// share/calcuvane/PAK beside the program's bin folder, found from the
// program's own file so that a package unpacked anywhere finds its data;
// else the PAK folder of the build the program lies in.
#pragma once

#include <string>

#include "front_ends/shared/runner_options.h"
#include "platform/machine_control.h"

namespace runner {

// What the tutor finds around it when it starts; empty where there is nothing.
struct Surroundings {
  std::string recordsVariable;    // CALCUVANE_RECORDS
  std::string dataVariable;       // CALCUVANE_DATA
  std::string xdgDataHome;        // XDG_DATA_HOME
  std::string home;               // HOME, else the home folder of the user's account
  std::string executable;         // the program's own file
  std::string startFolder = ".";  // the folder it starts from
};

// The environment of this process, and its file as /proc/self/exe names it.
Surroundings ReadSurroundings();

enum class FolderFault {
  None,
  Unusable,      // a folder named in the environment is not a folder (a usage fault)
  CannotCreate,  // the records folder of the user's account could not be made
};

// Sets machine.directory and machine.dataDirectory as the options and the
// surroundings say. On a fault, error holds one line saying why.
FolderFault ChooseFolders(const Options& options, const Surroundings& surroundings, platform::MachineConfig& machine,
                          std::string& error);

// The installed data folder of a program file (PREFIX/share/calcuvane for
// PREFIX/bin/calcuvane), whether or not it exists.
std::string InstalledDataFolder(const std::string& executable);

}  // namespace runner
