// The native entry function: the command line is not used. The form
// description is carried as data rather than as a resource.
#include <memory>
#include <string>

#include "app/RunProgram.h"
#include "okno/core/Application.h"
#include "okno/gtk/GtkPlatform.h"
#include "okno/gtk/Identity.h"

extern const std::string kEmbeddedForm1Description;

int main() {
  okno::gtk::SetIdentity("pl.rachulec.Rachulec", "Rachulec");
  auto platform = std::make_unique<okno::gtk::TGtkPlatform>();
  platform->AddFormResource("TFORM1", kEmbeddedForm1Description);
  Application->SetPlatform(std::move(platform));
  return RunProgram();
}
