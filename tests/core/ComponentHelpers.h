#pragma once

// What the component tests share: a peer that records what a control's
// window would have been told, a plain container, quick ways to make
// controls and fonts, and a text measure for the headless platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "okno/core/Graphics.h"

namespace componenttest {

// What a control's window would have been told.
class FakePeer : public TControlPeer {
 public:
  void Changed(TChange what) override { changes.push_back(what); }
  std::string Text() const override { return text; }
  void SetFocus() override { ++focusCalls; }

  std::vector<TChange> changes;
  std::string text;  // what the user has typed
  int focusCalls = 0;
};

inline FakePeer* AttachPeer(TControl& control) {
  auto peer = std::make_unique<FakePeer>();
  FakePeer* raw = peer.get();
  control.SetPeer(std::move(peer));
  return raw;
}

// A plain container, as a panel would be.
class TBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
};

// For properties that only a form description sets (TabStop).
class NoHandlers : public TReadContext {
 public:
  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    throw EReadError("no handler " + name);
  }
  TKeyEvent FindKeyHandler(const std::string& name) override {
    throw EReadError("no handler " + name);
  }
  TComponent* Root() override { return nullptr; }
};

inline void SetTabStop(TWinControl& control, bool tabStop) {
  TPropValue value;
  value.kind = TPropValue::Kind::Ident;
  value.text = tabStop ? "true" : "false";
  NoHandlers context;
  ASSERT_TRUE(control.SetProperty("TabStop", value, context));
}

inline TFont MakeFont(const std::string& name, int height) {
  TFont font;
  font.Name = name;
  font.Height = height;
  return font;
}

template <class T>
T* Make(TComponent* owner, TWinControl* parent, const std::string& name) {
  T* control = new T(owner);
  control->SetName(name);
  if (parent) control->SetParent(parent);
  return control;
}

// Six pixels a character on the longest line, a line as high as the font plus five.
// The text is the one set: the window still shows the old one while the label sizes itself.
inline void MeasureText(const TFont& font, const std::string& text, int& width, int& height) {
  size_t longest = 0, lines = 1, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  width = static_cast<int>(6 * longest);
  height = static_cast<int>(lines) * (-font.Height + 5);
}

}  // namespace componenttest
