#pragma once

#include <string>
#include <utility>
#include <vector>

#include "okno/core/Classes.h"

// A form description is a tree of objects in the order of their creation:
//
//   # comment
//   TForm1 Form1 {
//     Caption = "Okno v1.0"           strings: \n \" \\ and \xHH escapes, 8-bit text
//     Left = 227                      integers, optionally negative
//     Font.Name = "Tahoma"            a dotted name sets part of a property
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
