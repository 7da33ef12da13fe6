#pragma once

#include <string>
#include <vector>

#include "okno/core/Graphics.h"

// The height in pixels of font's characters: a negative Height is that
// height, a positive one the whole cell's, which holds the internal leading
// too (about a fifth more than the characters). A font of no height gets 13.
int FontPixelSize(const TFont& font);

// The faces that stand in for face where it is not installed, in order. The
// program declares them at start (the faces its forms name are its choice);
// the library itself declares none.
void SetFontStandIns(const std::string& face, std::vector<std::string> standIns);
// face, then the faces that stand in for it.
std::vector<std::string> FontFaces(const std::string& face);
