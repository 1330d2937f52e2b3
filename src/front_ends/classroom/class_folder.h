// The class folder as the class server and the class report reach it: the
// stand-in PC's DOS layer over that folder, so that "studat.dat" is found,
// locked, read and saved exactly as the tutor does it.
#pragma once

#include <string>

namespace classroom {

// Powers the machine on over the folder, with a front end that shows
// nothing. Once, before any records are read.
void OpenClassFolder(const std::string& directory);

}  // namespace classroom
