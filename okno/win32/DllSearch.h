#pragma once

namespace okno::win32 {

// From now on a DLL loaded by name alone is looked for in the system folder
// only, never beside the program (in Downloads or on a USB stick anybody may
// have left a DLL there). Where Windows lacks the call (Windows 7 without its
// 2011 update) the search stays as it was; the library loads its own DLLs by
// their full system path anyway.
void SearchDllsInSystemFolderOnly();

}  // namespace okno::win32
