#pragma once

// The entry function's steps once the application has its platform: create
// the main window and run the event loop; what escapes either is shown in the
// error box, and the program ends once the box is closed. Returns the
// program's exit code, 0, which on a platform whose loop outlives the entry
// function comes before the end.
int RunProgram();
