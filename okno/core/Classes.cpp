#include "okno/core/Classes.h"

#include <algorithm>

#include "okno/core/Exceptions.h"

namespace {
[[noreturn]] void WrongKind(const std::string& property, const char* wanted) {
  throw EReadError("Property " + property + " needs " + wanted);
}
}  // namespace

int32_t TPropValue::AsInt(const std::string& property) const {
  if (kind != Kind::Integer) WrongKind(property, "an integer");
  if (integer < INT32_MIN || integer > INT32_MAX) {
    throw EReadError("Property " + property + " is out of range");
  }
  return static_cast<int32_t>(integer);
}

bool TPropValue::AsBool(const std::string& property) const {
  if (kind == Kind::Ident && text == "true") return true;
  if (kind == Kind::Ident && text == "false") return false;
  WrongKind(property, "true or false");
}

const std::string& TPropValue::AsString(const std::string& property) const {
  if (kind != Kind::String) WrongKind(property, "a string");
  return text;
}

const std::string& TPropValue::AsIdent(const std::string& property) const {
  if (kind != Kind::Ident) WrongKind(property, "an identifier");
  return text;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    owner_->ComponentRemoved(this);
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();  // each one unlinks itself
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : components_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

bool TComponent::SetProperty(const std::string& name, const TPropValue& value, TReadContext&) {
  if (name == "Name") {
    SetName(value.AsIdent(name));
    return true;
  }
  return false;
}
