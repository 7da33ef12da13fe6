#include "okno/win32/ImagePeer.h"

#include "okno/win32/Win32Graphic.h"

namespace okno::win32 {

TImagePeer::TImagePeer(TImage& image, HWND parent, TFormPeer* form)
    : TWindowPeer(image, form), image_(image) {
  CreateOwn(ChildParams(kImageClass, 0, 0, parent));
}

LRESULT TImagePeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(Handle(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get(image_.Color()));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(Handle(), &paint);
      ReportPaint([&] {
        const auto* graphic = dynamic_cast<const TWin32Graphic*>(image_.Picture()->Graphic());
        TColor key = 0;
        const bool keyed = image_.TransparentColor(key);
        if (dc && graphic) {
          graphic->Draw(dc, 0, 0, image_.VisibleWidth(), image_.VisibleHeight(),
                        keyed ? &key : nullptr);
        }
      });
      EndPaint(Handle(), &paint);
      return 0;
    }
    default:
      return TWindowPeer::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace okno::win32
