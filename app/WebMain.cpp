// The page's entry function, run by the page once it has fetched the files
// the program reads. It returns at once; the browser's event loop goes on.
#include <memory>
#include <string>

#include "app/RunProgram.h"
#include "okno/core/Application.h"
#include "okno/web/WebPlatform.h"

extern const std::string kEmbeddedForm1Description;

int main() {
  SetProgramName("Rachulec");
  auto platform = std::make_unique<okno::web::TWebPlatform>();
  platform->AddFormResource("TFORM1", kEmbeddedForm1Description);
  Application->SetPlatform(std::move(platform));
  return RunProgram();
}
