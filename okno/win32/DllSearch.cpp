#include "okno/win32/DllSearch.h"

#include <windows.h>

namespace okno::win32 {

void SearchDllsInSystemFolderOnly() {
  // Looked up, not imported: an import would stop the program on Windows 7 without it.
  using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  const auto set = reinterpret_cast<TSetDefaultDllDirectories>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace okno::win32
