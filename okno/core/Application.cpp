#include "okno/core/Application.h"

#include "okno/core/Messages.h"
#include "okno/core/SysUtils.h"
#include "okno/core/Text.h"

namespace {
TApplication theApplication;

// Makes the missing peers from the top down. A control whose class has no factory gets none, and
// its children are then attached to the nearest peer above it.
void RealiseControl(TControl& control, TControlPeer* parent, TPlatform& platform) {
  if (!control.Peer()) {
    if (const auto* factory = platform.PeerFactory(control.PeerClass())) {
      control.SetPeer((*factory)(control, parent));
    }
  }
  TControlPeer* peer = control.Peer();
  // In creation order, so that the windows' order is the controls'.
  if (auto* container = dynamic_cast<TWinControl*>(&control)) {
    for (TControl* child : container->Controls()) {
      RealiseControl(*child, peer ? peer : parent, platform);
    }
  }
  // The children have been handled by now, so Realised runs from the innermost controls outwards.
  if (peer) peer->Realised();
}
}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  mainForm_ = nullptr;
  // Done here because platform_ is destroyed as soon as this body ends, before the base class
  // destructor runs.
  DestroyComponents();
  if (CurrentPlatform() == platform_.get()) SetCurrentPlatform(nullptr);
}

void TApplication::SetPlatform(std::unique_ptr<TPlatform> platform) {
  platform_ = std::move(platform);
  SetCurrentPlatform(platform_.get());
}

TPlatform& TApplication::Platform() const {
  if (!platform_) throw EInvalidOperation(PL(msg::kNoPlatform));
  return *platform_;
}

void TApplication::ComponentRemoved(TComponent* component) {
  if (component == mainForm_) mainForm_ = nullptr;
}

void TApplication::Initialize() {
  okno::SetExtendedPrecision();
  Platform().Initialize();
  // Read when the first number is shown: a browser takes tens of milliseconds
  // over it, and the first screen shows none.
  FormatSettings.DecimalSeparator = '\0';
  FormatSettings.ReadDecimalSeparator = [] {
    return CurrentPlatform() ? CurrentPlatform()->DecimalSeparator() : '.';
  };
}

void TApplication::DoCreate(TForm& form) {
  if (!form.OnCreate) return;
  try {
    form.OnCreate(&form);
  } catch (...) {
    HandleException();
  }
}

void TApplication::Realise(TForm& form) {
  if (form.Peer()) return;
  TPlatform& platform = Platform();
  form.ScaleTo(platform.PixelsPerInch());
  RealiseControl(form, nullptr, platform);
  // A form shown as its window is made gets the focus as one shown later.
  if (form.Visible()) form.FocusActiveControl();
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  Platform().Run();
}

void TApplication::Terminate() {
  if (boxUp_) {
    terminating_ = true;
  } else {
    Platform().Quit();
  }
}

void TApplication::EndSession() {
  boxes_.clear();
  terminating_ = false;
  Platform().Quit();
}

void TApplication::FormClosed(TForm& form) {
  if (&form == mainForm_) Terminate();
}

void TApplication::ShowException(const Exception& e) {
  boxes_.emplace_back(Title(), e.Message);
  if (!boxUp_) ShowNextBox();
}

void TApplication::ShowNextBox() {
  if (boxes_.empty()) {
    if (terminating_) {
      terminating_ = false;
      Platform().Quit();
    }
    return;
  }
  const auto [title, text] = std::move(boxes_.front());
  boxes_.erase(boxes_.begin());
  boxUp_ = true;
  try {
    // The box may close long after ShowErrorBox has returned, or before.
    Platform().ShowErrorBox(title, text, [this] {
      boxUp_ = false;
      ShowNextBox();
    });
  } catch (...) {
    boxUp_ = false;
    throw;
  }
}

void TApplication::HandleException() noexcept {
  try {
    try {
      // Rethrows the exception in flight to sort it by type; with none in flight this would
      // terminate the program.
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

void TApplication::LeaveCallback() noexcept {
  if (callbackDepth_ > 1) {
    --callbackDepth_;
    return;
  }
  // Still inside while the held-back changes go out: the callbacks they cause
  // in turn hold theirs back for the next round.
  for (int round = 0; round < 8; ++round) {
    bool pending = false;
    for (TComponent* component : Components()) {
      auto* form = dynamic_cast<TForm*>(component);
      if (!form || !form->HasDeferred()) continue;
      pending = true;
      try {
        form->FlushDeferred();
      } catch (...) {
        HandleException();
      }
    }
    if (!pending) break;
  }
  // Reached after a round with nothing pending, or after eight; changes still held back then wait
  // for a later outermost callback.
  callbackDepth_ = 0;
}

std::string TApplication::Title() const {
  return title_.empty() ? Platform().DefaultTitle() : title_;
}
