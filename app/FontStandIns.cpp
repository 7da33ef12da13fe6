#include "app/FontStandIns.h"

#include "okno/core/FontFaces.h"

void DeclareFontStandIns() {
#ifdef __EMSCRIPTEN__
  // The page carries Comic Neue itself. Where the browser runs on Windows,
  // the form's MS Sans Serif is a bitmap face that does not scale: its
  // outline successor, or a face of the same build.
  SetFontStandIns("Comic Sans MS", {"Comic Neue", "cursive"});
  SetFontStandIns("MS Sans Serif", {"Microsoft Sans Serif", "Arial"});
#elif !defined(_WIN32)
  // Comic Neue is drawn after Comic Sans MS and, unlike what a font matcher
  // picks for a face of its kind, as easy for a child to read.
  SetFontStandIns("Comic Sans MS", {"Comic Neue"});
#endif
  // Windows has the form's faces, and draws them itself.
}
