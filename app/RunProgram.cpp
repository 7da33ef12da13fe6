/*
 * Takes the application from font set-up through its event loop; both handlers show the error
 * before calling Terminate.
 */
#include "app/RunProgram.h"

#include "app/FontStandIns.h"
#include "okno/core/Application.h"
#include "window/Unit1.h"

int RunProgram() {
  DeclareFontStandIns();
  // An exception from the font declarations above would pass to the caller.
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
    Application->Terminate();
  } catch (...) {
    Application->ShowException(Exception(""));
    Application->Terminate();
  }
  return 0;
}
