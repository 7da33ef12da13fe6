/*
 * Turns a font's Height into a pixel size, and lists the faces to try for a name from a table the
 * program fills through SetFontStandIns.
 */
#include "okno/core/FontFaces.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {
std::map<std::string, std::vector<std::string>>& StandIns() {
  static std::map<std::string, std::vector<std::string>> table;
  return table;
}
}  // namespace

int FontPixelSize(const TFont& font) {
  // In 64 bits: no height a form can hold overflows.
  const long long height = font.Height;
  // Height -11 gives 11 and 20 gives 16; 1 gives 4 / 5 = 0, so it gets 13 as 0 does.
  const long long pixels = height < 0 ? -height : height * 4 / 5;
  if (pixels <= 0) return 13;
  return static_cast<int>(std::min<long long>(pixels, std::numeric_limits<int>::max()));
}

void SetFontStandIns(const std::string& face, std::vector<std::string> standIns) {
  if (standIns.empty()) {
    // An empty list withdraws the face's entry.
    StandIns().erase(face);
  } else {
    StandIns()[face] = std::move(standIns);
  }
}

std::vector<std::string> FontFaces(const std::string& face) {
  std::vector<std::string> faces{face};
  const auto found = StandIns().find(face);
  if (found != StandIns().end())
    faces.insert(faces.end(), found->second.begin(), found->second.end());
  return faces;
}
