// The entry function: the command line and the other arguments are not used.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>

#include "okno/core/Application.h"
#include "okno/win32/Win32Platform.h"
#include "window/Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application->SetPlatform(std::make_unique<okno::win32::TWin32Platform>());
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
