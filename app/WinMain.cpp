// The entry function: the command line and the other arguments are not used.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>

#include "app/RunProgram.h"
#include "okno/core/Application.h"
#include "okno/win32/DllSearch.h"
#include "okno/win32/Win32Platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  okno::win32::SearchDllsInSystemFolderOnly();
  Application->SetPlatform(std::make_unique<okno::win32::TWin32Platform>());
  return RunProgram();
}
