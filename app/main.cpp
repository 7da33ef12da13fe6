// The native entry function: the command line is not used.
#include <memory>
#include <string>

#include "okno/core/Application.h"
#include "okno/gtk/GtkPlatform.h"
#include "window/Unit1.h"

extern const std::string kEmbeddedForm1Description;

int main() {
  auto platform = std::make_unique<okno::gtk::TGtkPlatform>();
  platform->AddFormResource("TFORM1", kEmbeddedForm1Description);
  Application->SetPlatform(std::move(platform));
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
