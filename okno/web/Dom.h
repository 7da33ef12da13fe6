#pragma once

#include <cstdint>
#include <string>

// The page as the peers see it: each peer's element is known by the peer's
// number. Every text is UTF-8 here; the peers convert. What the page reports
// (keys, clicks, focus, a closed dialog) comes back through the functions
// WebPlatform.cpp exports to the page's script.
namespace okno::web::dom {

// The element of peer id, a tag's, put into parent's element (0: the page's
// stage, which holds the forms).
void Create(int id, const char* tag, int parent);
void Remove(int id);
void SetBounds(int id, int left, int top, int width, int height);
void SetText(int id, const std::string& text);
void SetValue(int id, const std::string& text);
std::string Value(int id);
// An empty value removes the attribute.
void SetAttribute(int id, const char* name, const std::string& value);
void SetStyle(int id, const char* property, const std::string& value);
void SetHidden(int id, bool hidden);
void SetDisabled(int id, bool disabled);
void Focus(int id);
void SetTitle(const std::string& title);

// The form's element takes the keys and the focus reports, and is scaled to
// fill the viewport; a button's element its clicks.
void ListenToForm(int id, int width, int height);
void ListenToClicks(int id);

// RGBA pixels, width x height, into the canvas of peer id; the rest of the
// canvas is cleared.
void PutPixels(int id, const uint8_t* rgba, int width, int height);
// The size of text in a CSS font, a line-feed starting a new line.
bool MeasureText(const std::string& font, const std::string& text, int& width, int& height);

// A modal dialog; the page calls back with token once it is closed.
void ShowDialog(const std::string& title, const std::string& text, const std::string& ok,
                int token);
// The forms are gone: text and a link that loads the page again.
void ShowEnded(const std::string& text, const std::string& link);

std::string PageUrl();
uint32_t Milliseconds();
double SecondsSinceEpoch();
std::string DecimalSeparator();

}  // namespace okno::web::dom
