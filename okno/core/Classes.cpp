/*
 * Gives typed access to property values read from a form description, and keeps the tree of owned
 * components. A component enters its owner's list when constructed and leaves it when destroyed,
 * so either side may be deleted first. The typed getters raise EReadError on a value of the wrong
 * kind.
 */
#include "okno/core/Classes.h"

#include <algorithm>

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace {
[[noreturn]] void WrongKind(const std::string& property, const char* wanted) {
  throw EReadError(PL(msg::kProperty) + property + PL(msg::kRequires) + wanted);
}
}  // namespace

int32_t TPropValue::AsInt(const std::string& property) const {
  return AsIntIn(property, INT32_MIN, INT32_MAX);
}

int32_t TPropValue::AsIntIn(const std::string& property, int32_t lowest, int32_t highest) const {
  if (kind != Kind::Integer) WrongKind(property, PL(msg::kAnInteger));
  // Compared while still 64 bits wide; narrowed first, 4294967297 would pass as 1.
  if (integer < lowest || integer > highest) {
    throw EReadError(PL(msg::kPropertyValue) + property + PL(msg::kOutOfRange));
  }
  return static_cast<int32_t>(integer);
}

const std::vector<std::string>& TPropValue::AsSet(const std::string& property) const {
  if (kind != Kind::Set) WrongKind(property, PL(msg::kASet));
  return set;
}

bool TPropValue::AsBool(const std::string& property) const {
  if (kind == Kind::Ident && text == "true") return true;
  if (kind == Kind::Ident && text == "false") return false;
  // Reached by other kinds and by identifiers other than true and false. WrongKind does not
  // return, so no value is needed here.
  WrongKind(property, PL(msg::kABoolean));
}

const std::string& TPropValue::AsString(const std::string& property) const {
  if (kind != Kind::String) WrongKind(property, PL(msg::kAString));
  return text;
}

const std::string& TPropValue::AsIdent(const std::string& property) const {
  if (kind != Kind::Ident) WrongKind(property, PL(msg::kAnIdentifier));
  return text;
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

// Owned components go first, while this one is still in its owner's list. The owner is told last,
// when its list no longer holds the pointer.
TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    owner_->ComponentRemoved(this);
  }
}

// Takes the last element afresh on each pass, because a destructor shortens the list and would
// invalidate an iterator. On an empty list it does nothing, so destructors of derived classes may
// call it earlier.
void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();  // each one unlinks itself
}

// Searches the directly owned components, not theirs in turn; the first match in order of creation
// wins.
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
