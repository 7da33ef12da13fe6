#include "app/RunProgram.h"

#include "okno/core/Application.h"
#include "window/Unit1.h"

int RunProgram() {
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
