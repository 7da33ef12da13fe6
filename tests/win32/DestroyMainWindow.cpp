/*
 * Nulls the globals after deleting, so a second call deletes only null pointers and pumps.
 */
#include "DestroyMainWindow.h"

#include "okno/win32/testing/WindowTestSupport.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

void DestroyMainWindow() {
  delete Form1;
  Form1 = nullptr;
  delete OkPicture;
  delete ErrorPicture;
  OkPicture = ErrorPicture = nullptr;
  Pump();
}
