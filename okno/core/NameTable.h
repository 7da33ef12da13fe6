#pragma once

#include <cstddef>
#include <string>

// A fixed table of names and their values, looked up by the exact name:
// the few identifiers a form's property can hold.
template <typename T>
struct TNamed {
  const char* name;
  T value;
};

// The value named name in table, or nullptr when there is none.
template <typename T, size_t N>
const T* FindNamed(const TNamed<T> (&table)[N], const std::string& name) {
  for (const TNamed<T>& entry : table) {
    if (name == entry.name) return &entry.value;
  }
  return nullptr;
}
