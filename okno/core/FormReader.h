#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "okno/core/Classes.h"

class TForm;

// A form description is a tree of objects in the order of their creation:
//
//   # comment
//   TForm1 Form1 {
//     Caption = "Rachulec v1.0"       strings: \n \" \\ and \xHH escapes, 8-bit text
//     Left = 227                      integers, optionally negative
//     Font.Name = "Comic Sans MS"     a dotted name sets part of a property
//     BorderIcons = [biSystemMenu, biMinimize]
//     OnCreate = FormCreate           identifiers: handlers, components, constants
//     TLabel Label1 {
//       Left = 10
//     }
//   }
struct TFormNode {
  std::string className;
  std::string name;
  std::vector<std::pair<std::string, TPropValue>> properties;
  std::vector<TFormNode> children;
  int line = 0;
};

// Raises EReadError with the line number for anything malformed.
TFormNode ParseFormDescription(const std::string& text);

// Creates form's components from the description and sets all properties;
// unknown classes and properties raise EReadError.
void ReadForm(TForm& form, const std::string& text);

// The component classes a description may name below its root.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, TComponentFactory factory);
