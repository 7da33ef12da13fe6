#include "okno/core/FormReader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/FormParser.h"
#include "okno/core/Forms.h"
#include "okno/core/Messages.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/Text.h"

namespace {
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::map<std::string, TComponentFactory>& ComponentClasses() {
  static std::map<std::string, TComponentFactory> classes = {
      {"TLabel", [](TComponent* owner) -> TComponent* { return new TLabel(owner); }},
      {"TEdit", [](TComponent* owner) -> TComponent* { return new TEdit(owner); }},
      {"TButton", [](TComponent* owner) -> TComponent* { return new TButton(owner); }},
      {"TImage", [](TComponent* owner) -> TComponent* { return new TImage(owner); }},
  };
  return classes;
}

class TFormReader : public TReadContext {
 public:
  explicit TFormReader(TForm& form) : form_(form) {}

  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    return form_.FindNotifyHandler(name);
  }
  TKeyEvent FindKeyHandler(const std::string& name) override { return form_.FindKeyHandler(name); }
  TComponent* Root() override { return &form_; }

  void Read(const TFormNode& root) {
    if (root.className != form_.ClassName()) {
      throw EReadError(PL(msg::kFormIsFor) + root.className + PL(msg::kFormIsNotFor) +
                       form_.ClassName());
    }
    form_.SetName(root.name);
    names_.insert(root.name);
    Apply(form_, root);
    for (const TFormNode& child : root.children) Create(child, form_);
    // Fix-ups (such as ActiveControl naming a later component) once all exist.
    for (TComponent* c : form_.Components()) c->Loaded();
    form_.Loaded();
  }

 private:
  void Apply(TComponent& component, const TFormNode& node) {
    for (const auto& [name, value] : node.properties) {
      if (!component.SetProperty(name, value, *this)) {
        throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + ": " + node.className +
                         PL(msg::kHasNoProperty) + name);
      }
    }
  }

  void Create(const TFormNode& node, TWinControl& parent) {
    const auto found = ComponentClasses().find(node.className);
    if (found == ComponentClasses().end()) {
      throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + PL(msg::kClassNotFound) +
                       node.className);
    }
    if (!names_.insert(node.name).second) {
      throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + PL(msg::kComponentNamed) +
                       node.name + PL(msg::kAlreadyExists));
    }
    TComponent* component = found->second(&form_);
    component->SetName(node.name);
    auto* control = dynamic_cast<TControl*>(component);
    if (control) control->SetParent(&parent);
    form_.BindComponent(component);
    Apply(*component, node);
    if (node.children.empty()) return;
    auto* container = dynamic_cast<TWinControl*>(component);
    if (!container) {
      throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + ": " + node.className +
                       PL(msg::kCannotContain));
    }
    for (const TFormNode& child : node.children) Create(child, *container);
  }

  TForm& form_;
  std::set<std::string> names_;
};
}  // namespace

void ReadForm(TForm& form, const std::string& text) {
  const TFormNode root = ParseFormDescription(text);
  TFormReader(form).Read(root);
}

void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
  ComponentClasses()[className] = std::move(factory);
}

void ReadFormDescription(TForm& form, TPlatform& platform) {
  const std::string text = platform.FindFormResource(Upper(form.ClassName()));
  form.SetLoading(true);
  try {
    ReadForm(form, text);
  } catch (...) {
    form.SetLoading(false);
    throw;
  }
  form.SetLoading(false);
}
