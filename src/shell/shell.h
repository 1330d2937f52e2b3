// Program entry, start-up, splash, main menu, quit and the exit handler.
#pragma once

namespace shell {

void TutorMain();  // the program entry; ends through dos::Exit
// What the loader gives a program: every global of every subsystem at its
// start value. The program entry and every test fixture begin with it.
void ResetProgramState();
void StartUp();
int CheckDataFiles();
void ShowSplash();
char MainMenu();
void ConfirmQuit();
void RestoreScreenAtExit();

}  // namespace shell
