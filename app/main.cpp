// The native entry function: the command line is not used.
#include <string>

#include "okno/core/Forms.h"
#include "okno/gtk/GtkPlatform.h"
#include "window/Unit1.h"

extern const std::string kEmbeddedForm1Description;

int main() {
  try {
    okno::gtk::GtkPlatform().AddFormResource("TFORM1", kEmbeddedForm1Description);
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
