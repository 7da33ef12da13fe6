#include "drill/ScoreLineText.h"

#include "okno/core/SysUtils.h"

std::string ScoreLineText(int32_t answers, int32_t correct) {
  std::string suffix;
  if (answers > 0) {
    // Divided and multiplied in extended precision; only the product becomes a double.
    // WebAssembly's long double has 113 significant bits, not the x87's 64, yet every
    // line for 0 <= correct <= answers <= 9000 comes out as on the x87 (measured); the
    // tests compare those up to 1000 answers.
    // volatile: the store really happens on x87 too, not only at the call below.
    volatile double percent = static_cast<double>(static_cast<long double>(correct) /
                                                  static_cast<long double>(answers) * 100.0L);
    suffix = " (" + FloatToStr(RoundTo(percent, -1)) + "%)";
  }
  return "[ODPOWIEDZI]\nwszystkie: " + IntToStr(answers) + "\n" + "poprawne: " + IntToStr(correct) +
         suffix;
}
