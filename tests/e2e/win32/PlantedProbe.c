// The control for the planted DLLs: a program that imports msimg32, as
// Rachulec.exe once did, so a msimg32.dll beside it is loaded.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show) {
  (void)instance;
  (void)previous;
  (void)line;
  (void)show;
  return TransparentBlt(NULL, 0, 0, 0, 0, NULL, 0, 0, 0, 0, 0) ? 1 : 0;
}
