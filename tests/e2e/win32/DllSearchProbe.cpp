// The control for the program's own DLL search: after the call the program
// makes first, a DLL loaded by name alone comes from the system folder, not
// from beside the exe. Exit code 0 then; 77 from the planted msimg32.dll.
#include <windows.h>

#include "okno/win32/DllSearch.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR line, int) {
  if (line[0] != '-') okno::win32::SearchDllsInSystemFolderOnly();
  return LoadLibraryA("msimg32.dll") ? 0 : 1;
}
