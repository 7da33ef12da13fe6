// The library's conformance cases on Win32: keys posted as the keyboard
// posts them, read back from the windows and the accessibility interface.
#include <initguid.h>
// After initguid.h: that defines the identifiers it declares.
#include <oleacc.h>

#include <cstdio>

#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/ConformanceRun.h"

namespace {

using conformance::TAct;
using conformance::TConformanceForm;
using conformance::TRead;

// In the ANSI code page the windows' texts are in, as the table writes them.
std::string Narrow(BSTR text) {
  if (!text) return "";
  char narrow[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
  return narrow;
}

class TWin32Realisation : public conformance::TRealisation {
 public:
  std::string Name() const override { return "win32"; }

  void ShowForm(TConformanceForm& form) override {
    ForgetBoxes();
    boxes_.clear();
    other_.reset();
    watcher_ = std::make_unique<TErrorBoxWatcher>();
    form.Show();
    Pump();
    ASSERT_EQ(GetActiveWindow(), WindowHandle(form));
  }

  void Send(TConformanceForm& form, const conformance::TStep& step) override {
    switch (step.act) {
      case TAct::Type:
        for (const char* c = step.text; *c; ++c) PostKey(LOBYTE(VkKeyScanA(*c)));
        break;
      case TAct::Enter:
        PostKey(VK_RETURN);
        break;
      case TAct::Space:
        PostKey(VK_SPACE);
        break;
      case TAct::SpaceDown:
        PostKeyDown(VK_SPACE);
        break;
      case TAct::SpaceUp:
        PostKeyUp(VK_SPACE);
        break;
      case TAct::Tab:
        PostKey(VK_TAB);
        break;
      case TAct::ShiftTab:
        PostKey(VK_TAB, kShift);
        break;
      // What pressing the close box sends.
      case TAct::CloseBox:
        SendMessageA(WindowHandle(form), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case TAct::LeaveWindow:
        other_ = std::make_unique<TForm>(nullptr);
        ReadForm(*other_, "TForm Other { Left = 450 Top = 100 Width = 200 Height = 100 }");
        Application->Realise(*other_);
        other_->Show();
        break;
      case TAct::ReturnWindow:
        SetActiveWindow(WindowHandle(form));
        break;
      // The watcher has pressed the boxes' OK as they came.
      case TAct::CloseErrorBox:
        for (const TErrorBoxWatcher::TBox& box : watcher_->Finish()) boxes_.push_back(box.text);
        watcher_.reset();
        // Windows gives the activation back to the owner. Wine without a
        // window manager sometimes loses it to the desktop right after (its X
        // focus reverts from the destroyed box); then no window of ours has it.
        if (!GetActiveWindow()) {
          const HWND foreground = GetForegroundWindow();
          if (!foreground || foreground == GetDesktopWindow())
            SetForegroundWindow(WindowHandle(form));
          Pump();
        }
        break;
      default:
        FAIL() << "not a report";
    }
    Pump();
  }

  void Settle() override { Pump(); }

  std::string Read(TConformanceForm& form, TRead read, const std::string& control,
                   const std::string&) override {
    const HWND window =
        control.empty() ? nullptr : WindowHandle(conformance::ControlNamed(form, control));
    switch (read) {
      case TRead::Text:
        return WindowText(window);
      case TRead::Enabled:
        return IsWindowEnabled(window) ? "yes" : "no";
      case TRead::Visible:
        return IsWindowVisible(window) ? "yes" : "no";
      case TRead::Focus: {
        const HWND focus = GetFocus();
        for (TControl* c : form.Controls()) {
          if (WindowHandle(*c) == focus) return c->Name();
        }
        return focus ? "(" + ClassOf(focus) + ")" : "(none)";
      }
      case TRead::Bounds: {
        const RECT r = RectInParent(window);
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top);
      }
      case TRead::Name:
      case TRead::Role:
        return Accessible(window, read);
      case TRead::Picture: {
        // The middle pixel: the blue of the picture, or the form's colour.
        const HDC dc = GetDC(window);
        const COLORREF middle = GetPixel(dc, 12, 12);
        ReleaseDC(window, dc);
        return middle == RGB(0, 0, 0xFF) ? "shown" : "empty";
      }
      case TRead::ErrorBox:
        return conformance::Join(boxes_);
      default:
        return "(unknown read)";
    }
  }

  // Boxes no case closed are faults of the case before.
  void ForgetBoxes() {
    if (!watcher_) return;
    for (const TErrorBoxWatcher::TBox& box : watcher_->Finish()) {
      ADD_FAILURE() << "an error box no case expected: " << box.text;
    }
    watcher_.reset();
  }

 private:
  // The window LeaveWindow brings to the front.
  std::unique_ptr<TForm> other_;
  std::unique_ptr<TErrorBoxWatcher> watcher_;
  std::vector<std::string> boxes_;

  // What a reader in another process gets for the window.
  static std::string Accessible(HWND window, TRead read) {
    void* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, &object))) {
      return "(no accessible object)";
    }
    auto* accessible = static_cast<IAccessible*>(object);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::string value;
    if (read == TRead::Name) {
      BSTR name = nullptr;
      if (SUCCEEDED(accessible->get_accName(self, &name))) value = Narrow(name);
      SysFreeString(name);
    } else {
      VARIANT role;
      VariantInit(&role);
      if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) {
        switch (role.lVal) {
          case ROLE_SYSTEM_STATICTEXT:
            value = "label";
            break;
          case ROLE_SYSTEM_TEXT:
            value = "entry";
            break;
          case ROLE_SYSTEM_PUSHBUTTON:
            value = "button";
            break;
          case ROLE_SYSTEM_GRAPHIC:
            value = "graphic";
            break;
          default:
            value = "role " + std::to_string(role.lVal);
        }
      }
    }
    accessible->Release();
    return value;
  }
};

TEST(TConformanceTest, EveryCase) {
  TWin32Realisation realisation;
  conformance::RunCases(realisation);
  realisation.ForgetBoxes();
  Pump();
}

}  // namespace
