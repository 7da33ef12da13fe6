// A DLL as anybody could leave it beside the program: loaded, it ends the
// process at once with exit code 77. It imports from ntdll alone, so that it
// can stand in for any DLL, kernel32 too.
#include <windows.h>

__declspec(dllimport) LONG NTAPI NtTerminateProcess(HANDLE process, LONG status);

BOOL WINAPI PlantedEntry(HINSTANCE instance, DWORD reason, void* reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) NtTerminateProcess((HANDLE)-1, 77);
  return TRUE;
}
