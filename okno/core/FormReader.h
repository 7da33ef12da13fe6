#pragma once

#include <string>

#include "okno/core/Classes.h"
#include "okno/core/FormParser.h"
#include "okno/core/Platform.h"

class TForm;

// Creates form's components from the description and sets all properties;
// unknown classes and properties raise EReadError.
void ReadForm(TForm& form, const std::string& text);

// Reads form's description from the platform's resource named after its class
// (upper-cased), the form Loading meanwhile; raises EResNotFound without one.
void ReadFormDescription(TForm& form, TPlatform& platform);

// The component classes a description may name below its root.
using TComponentFactory = TComponent* (*)(TComponent* owner);
void RegisterComponentClass(const std::string& className, TComponentFactory factory);
