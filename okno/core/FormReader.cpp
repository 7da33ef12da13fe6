/*
 * Builds a form's components from its description. ReadFormDescription fetches the text and marks
 * the form as loading around ReadForm, which parses it and walks the tree with a TFormReader. Each
 * node below the root becomes a component through the class table, gets its parent and properties,
 * and then has its children created the same way. The reader is also the context through which
 * property setters find handlers by name. The Loaded calls come last, once all components exist.
 */
#include "okno/core/FormReader.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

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

// A handful of classes: looked up one by one.
std::vector<std::pair<std::string, TComponentFactory>>& ComponentClasses() {
  // Built on first use, so RegisterComponentClass works even from the initialiser of a static
  // object elsewhere.
  static std::vector<std::pair<std::string, TComponentFactory>> classes = {
      {"TLabel", [](TComponent* owner) -> TComponent* { return new TLabel(owner); }},
      {"TEdit", [](TComponent* owner) -> TComponent* { return new TEdit(owner); }},
      {"TButton", [](TComponent* owner) -> TComponent* { return new TButton(owner); }},
      {"TImage", [](TComponent* owner) -> TComponent* { return new TImage(owner); }},
  };
  return classes;
}

std::vector<std::pair<std::string, TComponentFactory>>::iterator FindClass(
    const std::string& name) {
  auto& classes = ComponentClasses();
  return std::find_if(classes.begin(), classes.end(),
                      [&name](const auto& entry) { return entry.first == name; });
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
    names_.push_back(root.name);
    Apply(form_, root);
    for (const TFormNode& child : root.children) Create(child, form_);
    // Fix-ups (such as ActiveControl naming a later component) once all exist.
    for (TComponent* c : form_.Components()) c->Loaded();
    // The form comes after its components; here it resolves ActiveControl, kept until now as a
    // name.
    form_.Loaded();
  }

 private:
  void Apply(TComponent& component, const TFormNode& node) {
    for (const auto& [name, value] : node.properties) {
      // Properties are set in the order written. The line reported is that of the object's class
      // name, not of the property.
      if (!component.SetProperty(name, value, *this)) {
        throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + ": " + node.className +
                         PL(msg::kHasNoProperty) + name);
      }
    }
  }

  void Create(const TFormNode& node, TWinControl& parent) {
    const auto found = FindClass(node.className);
    if (found == ComponentClasses().end()) {
      throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + PL(msg::kClassNotFound) +
                       node.className);
    }
    // Names are unique across the whole form, nested containers and the form itself included;
    // Label1 and label1 differ.
    if (std::find(names_.begin(), names_.end(), node.name) != names_.end()) {
      throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + PL(msg::kComponentNamed) +
                       node.name + PL(msg::kAlreadyExists));
    }
    names_.push_back(node.name);
    // The form is the owner at whatever depth; the container becomes only the parent.
    TComponent* component = found->second(&form_);
    component->SetName(node.name);
    auto* control = dynamic_cast<TControl*>(component);
    if (control) control->SetParent(&parent);
    form_.BindComponent(component);
    Apply(*component, node);
    // Leaves return before the container test, so a TLabel without children passes.
    if (node.children.empty()) return;
    auto* container = dynamic_cast<TWinControl*>(component);
    if (!container) {
      throw EReadError(PL(msg::kFormLine) + std::to_string(node.line) + ": " + node.className +
                       PL(msg::kCannotContain));
    }
    for (const TFormNode& child : node.children) Create(child, *container);
  }

  TForm& form_;
  std::vector<std::string> names_;
};
}  // namespace

void ReadForm(TForm& form, const std::string& text) {
  // Parsed in full first, so a syntax error leaves the form's components and properties untouched.
  const TFormNode root = ParseFormDescription(text);
  TFormReader(form).Read(root);
}

void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
  const auto found = FindClass(className);
  if (found != ComponentClasses().end()) {
    // A known name gets the new factory, so even TLabel can be replaced.
    found->second = factory;
  } else {
    ComponentClasses().emplace_back(className, factory);
  }
}

void ReadFormDescription(TForm& form, TPlatform& platform) {
  const std::string text = platform.FindFormResource(Upper(form.ClassName()));
  // Set after the lookup, so a missing resource leaves the flag alone. While loading,
  // SetActiveControl accepts a control that cannot take the focus yet, and moves no focus.
  form.SetLoading(true);
  try {
    ReadForm(form, text);
  } catch (...) {
    form.SetLoading(false);
    throw;
  }
  form.SetLoading(false);
}
