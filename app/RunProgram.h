#pragma once

// The entry function's steps once the application has its platform: create
// the main window, run the message loop until it is closed, and show what
// escapes either in the error box. Returns the program's exit code, 0.
int RunProgram();
