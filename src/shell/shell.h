// Program entry, start-up, splash, main menu, quit and the exit handler.
#pragma once

namespace shell {

void TutorMain();            // the program entry; ends through dos::Exit
void StartUp();
int CheckDataFiles();
void ShowSplash();
char MainMenu();
void ConfirmQuit();
void RestoreScreenAtExit();

}  // namespace shell
