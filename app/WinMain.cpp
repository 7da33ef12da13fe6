// The entry function: the command line and the other arguments are not used.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "okno/core/Forms.h"
#include "window/Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(Exception(""));
  }
  return 0;
}
