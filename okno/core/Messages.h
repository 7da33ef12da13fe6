#pragma once

// The library's messages, all in one place: Polish in UTF-8, each turned into
// the program's code page where it is used (PL in Text.h), or written as it
// stands to a terminal, which speaks UTF-8. A part that a name or another
// part follows ends where that one begins, spaces and marks included.
namespace msg {

// The platform and the resources.
inline constexpr char kNoPlatform[] = "Aplikacja nie ma platformy";
inline constexpr char kResourceNotFound[] = "Nie znaleziono zasobu ";
inline constexpr char kProgramEnded[] = "Program zakończył działanie.";
inline constexpr char kStartAgain[] = "Uruchom go ponownie";

// Reading a form description.
inline constexpr char kFormIsFor[] = "Opis formularza dotyczy ";
inline constexpr char kFormIsNotFor[] = ", a nie ";
inline constexpr char kFormLine[] = "Opis formularza, wiersz ";
inline constexpr char kHasNoProperty[] = " nie ma właściwości ";
inline constexpr char kClassNotFound[] = ": nie znaleziono klasy ";
inline constexpr char kComponentNamed[] = ": komponent o nazwie ";
inline constexpr char kAlreadyExists[] = " już istnieje";
inline constexpr char kCannotContain[] = " nie może zawierać innych komponentów";
inline constexpr char kTextAfterForm[] = "tekst po końcu formularza";
inline constexpr char kExpectedChar[] = "oczekiwano '";
inline constexpr char kExpectedName[] = "oczekiwano nazwy";
inline constexpr char kExpectedNameAfterDot[] = "oczekiwano nazwy po '.'";
inline constexpr char kNestedTooDeep[] = "zbyt głębokie zagnieżdżenie obiektów";
inline constexpr char kExpectedBrace[] = "oczekiwano '}'";
inline constexpr char kExpectedValue[] = "oczekiwano wartości";
inline constexpr char kExpectedDigits[] = "oczekiwano cyfr";
inline constexpr char kNumberTooLarge[] = "zbyt duża liczba";
inline constexpr char kUnterminatedString[] = "niezakończony napis";
inline constexpr char kExpectedHexDigits[] = "oczekiwano dwóch cyfr szesnastkowych po \\x";
inline constexpr char kUnknownEscape[] = "nieznana sekwencja \\";

// A property's value: "Właściwość X wymaga liczby całkowitej"
inline constexpr char kProperty[] = "Właściwość ";
inline constexpr char kRequires[] = " wymaga ";
inline constexpr char kAnInteger[] = "liczby całkowitej";
inline constexpr char kASet[] = "zbioru";
inline constexpr char kABoolean[] = "wartości true lub false";
inline constexpr char kAString[] = "napisu";
inline constexpr char kAnIdentifier[] = "identyfikatora";
inline constexpr char kPropertyValue[] = "Wartość właściwości ";
inline constexpr char kOutOfRange[] = " jest poza zakresem";
inline constexpr char kUnknownColor[] = "Nieznany kolor ";
inline constexpr char kUnknownCharset[] = "Nieznany zestaw znaków ";
inline constexpr char kUnknownFontStyle[] = "Nieznany styl czcionki ";
inline constexpr char kUnknownBorderIcon[] = "Nieznana ikona ramki ";
inline constexpr char kUnknownBorderStyle[] = "Nieznany styl ramki ";
inline constexpr char kPixelsPerInchPositive[] =
    "Wartość właściwości PixelsPerInch musi być dodatnia";
inline constexpr char kNotAControl[] = " nie jest kontrolką";
inline constexpr char kHandlerNotFound[] = "Nie znaleziono procedury obsługi ";
inline constexpr char kHandlerIn[] = " w ";

// Components and conversions.
inline constexpr char kCannotFocus[] =
    "Nie można przenieść fokusu do wyłączonego lub niewidocznego okna";
inline constexpr char kNotAnInteger[] = "' nie jest poprawną liczbą całkowitą";

// Pictures.
inline constexpr char kUnknownPictureExtension[] = "Nieznane rozszerzenie pliku obrazu (";
inline constexpr char kBitmapTooLarge[] = "Obraz mapy bitowej jest za duży: ";
inline constexpr char kInvalidBitmapFile[] = "Niepoprawny obraz mapy bitowej: ";
inline constexpr char kInvalidBitmap[] = "Niepoprawny obraz mapy bitowej";
inline constexpr char kCannotOpenFile[] = "Nie można otworzyć pliku \"";
inline constexpr char kNoResourcesToCopyBitmap[] =
    "Brak zasobów systemowych do skopiowania mapy bitowej";

// Windows of the window system.
inline constexpr char kCannotCreateWindow[] = "Nie można utworzyć okna klasy ";
inline constexpr char kWindowErrorCode[] = " (kod ";
inline constexpr char kCannotRegisterClass[] = "Nie można zarejestrować klasy okna ";
inline constexpr char kCannotSubclassWindow[] = "Nie można przejąć obsługi okna klasy ";

// Said on the terminal after the program's name, when the desktop cannot be reached.
inline constexpr char kNoDisplay[] =
    "nie można otworzyć ekranu. Program potrzebuje pulpitu graficznego "
    "(zmiennej DISPLAY albo WAYLAND_DISPLAY).";

}  // namespace msg
