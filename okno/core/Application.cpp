#include "okno/core/Application.h"

#include "okno/core/SysUtils.h"

namespace {
TApplication theApplication;
}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  mainForm_ = nullptr;
  DestroyComponents();
}

void TApplication::SetPlatform(std::unique_ptr<TPlatform> platform) {
  platform_ = std::move(platform);
}

TPlatform& TApplication::Platform() const {
  if (!platform_) throw EInvalidOperation("Aplikacja nie ma platformy");
  return *platform_;
}

void TApplication::ComponentRemoved(TComponent* component) {
  if (component == mainForm_) mainForm_ = nullptr;
}

void TApplication::Initialize() {
  okno::SetExtendedPrecision();
  Platform().Initialize();
}

void TApplication::DoCreate(TForm& form) {
  if (!form.OnCreate) return;
  try {
    form.OnCreate(&form);
  } catch (...) {
    HandleException();
  }
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  Platform().Run(*this);
}

void TApplication::ShowException(const Exception& e) {
  Platform().ShowErrorBox(Title(), e.Message);
}

void TApplication::HandleException() noexcept {
  try {
    try {
      throw;
    } catch (const Exception& e) {
      ShowException(e);
    } catch (const std::exception& e) {
      ShowException(Exception(e.what()));
    } catch (...) {
      ShowException(Exception(""));
    }
  } catch (...) {
    // Nothing is left to show it with; the loop must go on.
  }
}

std::string TApplication::Title() const {
  if (!title_.empty()) return title_;
  std::string name = Platform().ExeName();
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}
