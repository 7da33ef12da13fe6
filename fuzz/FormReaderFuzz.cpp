// Form descriptions from anywhere: any text either gives a form or raises
// Exception (EReadError and the like), and never crashes, leaks or hangs.
//
// Each input is
//  1. parsed with ParseFormDescription; a tree that comes out is written back
//     as a description, which must parse to the same tree;
//  2. read with ReadForm into a fresh TFuzzForm, whose components are then
//     checked, poked and freed with the form.
//
// A broken expectation calls __builtin_trap() so that libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "form reader: %s\n", what);
  __builtin_trap();
}

// A form class with a few handlers, as a program's own form would have.
class TFuzzForm : public TForm {
 public:
  TFuzzForm() : TForm(nullptr) {}
  std::string ClassName() const override { return "TFuzzForm"; }

  void BindComponent(TComponent* component) override { bound.push_back(component); }

  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    if (name == "FormCreate" || name == "Button1Click") {
      return [this](TObject*) { ++notifications; };
    }
    return TForm::FindNotifyHandler(name);
  }

  TKeyEvent FindKeyHandler(const std::string& name) override {
    if (name == "Edit1KeyDown") {
      return [this](TObject*, uint16_t& key, TShiftState) {
        ++keys;
        key = 0;
      };
    }
    return TForm::FindKeyHandler(name);
  }

  std::vector<TComponent*> bound;
  int notifications = 0;
  int keys = 0;
};

// ---- Writing a parsed tree back as a description ----

std::string Quote(const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 32 || u >= 127) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void Write(const TFormNode& node, std::string& out) {
  out += node.className + " " + node.name + " {\n";
  for (const auto& [name, value] : node.properties) {
    out += name + " = ";
    switch (value.kind) {
      case TPropValue::Kind::Integer:
        out += std::to_string(value.integer);
        break;
      case TPropValue::Kind::String:
        out += Quote(value.text);
        break;
      case TPropValue::Kind::Ident:
        out += value.text;
        break;
      case TPropValue::Kind::Set: {
        out += "[";
        for (size_t i = 0; i < value.set.size(); ++i) out += (i ? ", " : "") + value.set[i];
        out += "]";
        break;
      }
    }
    out += "\n";
  }
  for (const TFormNode& child : node.children) Write(child, out);
  out += "}\n";
}

bool SameValue(const TPropValue& a, const TPropValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TPropValue::Kind::Integer:
      return a.integer == b.integer;
    case TPropValue::Kind::String:
    case TPropValue::Kind::Ident:
      return a.text == b.text;
    case TPropValue::Kind::Set:
      return a.set == b.set;
  }
  return false;
}

bool SameTree(const TFormNode& a, const TFormNode& b) {
  if (a.className != b.className || a.name != b.name) return false;
  if (a.properties.size() != b.properties.size() || a.children.size() != b.children.size()) {
    return false;
  }
  for (size_t i = 0; i < a.properties.size(); ++i) {
    if (a.properties[i].first != b.properties[i].first) return false;
    if (!SameValue(a.properties[i].second, b.properties[i].second)) return false;
  }
  for (size_t i = 0; i < a.children.size(); ++i) {
    if (!SameTree(a.children[i], b.children[i])) return false;
  }
  return true;
}

void CheckParse(const std::string& text) {
  TFormNode tree;
  try {
    tree = ParseFormDescription(text);
  } catch (const Exception&) {
    return;
  }
  std::string written;
  Write(tree, written);
  TFormNode again;
  try {
    again = ParseFormDescription(written);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n--- written as ---\n%s", e.Message.c_str(), written.c_str());
    Fail("a parsed tree, written back, does not parse");
  }
  if (!SameTree(tree, again)) Fail("a parsed tree, written back, parses differently");
}

// ---- Reading into a form ----

void CheckControls(const TWinControl& container, const TFuzzForm& form) {
  for (const TControl* control : container.Controls()) {
    if (control->Parent() != &container) Fail("a control's parent does not list it");
    if (control->ParentForm() != &form) Fail("a control is on no form or another one");
    if (control->Owner() != &form) Fail("a control is not owned by the form");
    if (const auto* inner = dynamic_cast<const TWinControl*>(control)) CheckControls(*inner, form);
  }
}

void CheckForm(TFuzzForm& form) {
  const std::vector<TComponent*>& components = form.Components();
  if (form.bound.size() != components.size()) Fail("components and bound fields differ");
  for (size_t i = 0; i < components.size(); ++i) {
    if (form.bound[i] != components[i]) Fail("components and bound fields differ");
    const auto* control = dynamic_cast<const TControl*>(components[i]);
    if (control && !control->Parent()) Fail("a control without a parent");
  }
  CheckControls(form, form);
  if (TWinControl* active = form.ActiveControl()) {
    if (active == &form || active->ParentForm() != &form) Fail("ActiveControl is not on the form");
  }

  // The handlers the description named work on the form that is alive.
  if (form.OnCreate) form.OnCreate(&form);
  for (TComponent* c : components) {
    if (auto* button = dynamic_cast<TButton*>(c)) button->Click();
    if (auto* edit = dynamic_cast<TEdit*>(c)) {
      uint16_t key = 13;
      edit->KeyDown(key, 0);
      if (edit->OnKeyDown && key != 0) Fail("the key handler did not run");
    }
  }

  // Walk the tree as the running program would.
  form.ScaleBy(120, 96);
  form.SelectNext(true);
  form.SelectNext(false);
}

void CheckRead(const std::string& text) {
  TFuzzForm form;
  try {
    ReadForm(form, text);
  } catch (const Exception&) {
    return;  // the form, and whatever it got, go with it
  }
  CheckForm(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckParse(text);
  CheckRead(text);
  return 0;
}
