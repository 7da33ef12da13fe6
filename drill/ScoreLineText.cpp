#include "drill/ScoreLineText.h"

#include "okno/core/SysUtils.h"

// The percentage is the x87 unit's: p = correct / answers * 100 in extended
// precision, stored as a double, then RoundTo(p, -1): p / f in extended
// precision (f, one tenth as a double, is 0.1 * (1 + 2^-54)) rounded to an
// integer, ties to even. Integers give the same tenths without a long double,
// which WebAssembly only has in software. Away from a half, that integer is
// the exact 1000 * correct / answers rounded to the nearest: the steps stay
// within 2^-52 of it, relatively, less than 1 / (2 * answers) for any 32-bit
// counts, and a ratio that is not a half lies at least that far from one. At
// an exact half the steps' own rounding errors decide.

namespace {

// Whether the x87 steps take the half K / 2 tenths (K odd) up to (K + 1) / 2.
// There p is the double nearest K / 20: P * 2^-s, P found from
// W = K * 2^s in [20 * 2^52, 40 * 2^52).
bool HalfGoesUp(uint64_t k) {
  uint64_t w = k;
  while (w < (uint64_t{20} << 52)) w <<= 1;
  // W is a multiple of 4, so W / 20 is never a half.
  const uint64_t p = (w + 10) / 20;
  // p = (K / 20) * (1 + d / W) and f = 0.1 * (1 + 2^-54), so p / f lies above
  // K / 2 by a factor whose sign is that of e = d * 2^54 - W.
  const int64_t d = static_cast<int64_t>(20 * p) - static_cast<int64_t>(w);
  const int64_t e = d * (int64_t{1} << 54) - static_cast<int64_t>(w);
  // The quotient keeps 64 bits: within half a unit of K / 2 it becomes the
  // half itself and goes to the even integer. That is |e| <= 2^(b - 10)
  // for 2^b <= W < 2^(b + 1).
  const int64_t onto_half = w >= (uint64_t{1} << 57) ? int64_t{1} << 47 : int64_t{1} << 46;
  if (e <= onto_half && -e <= onto_half) return (k / 2) % 2 != 0;
  return e > 0;
}

}  // namespace

int64_t PercentInTenths(int32_t answers, int32_t correct) {
  const uint64_t all = static_cast<uint64_t>(answers);
  const uint64_t right =
      correct < 0 ? uint64_t{0} - static_cast<uint64_t>(correct) : static_cast<uint64_t>(correct);
  // Every step of the x87 computation is symmetric in the sign.
  uint64_t tenths = right * 1000 / all;
  const uint64_t rest = right * 1000 % all;
  if (2 * rest > all || (2 * rest == all && HalfGoesUp(2 * tenths + 1))) ++tenths;
  return correct < 0 ? -static_cast<int64_t>(tenths) : static_cast<int64_t>(tenths);
}

std::string ScoreLineText(int32_t answers, int32_t correct) {
  std::string suffix;
  if (answers > 0) {
    const int64_t tenths = PercentInTenths(answers, correct);
    const char separator = CurrentDecimalSeparator();
    // Written as FloatToStr writes a number of tenths: no trailing zero, no sign for zero.
    const uint64_t magnitude =
        tenths < 0 ? uint64_t{0} - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    suffix = tenths < 0 ? " (-" : " (";
    suffix += IntToStr(static_cast<int64_t>(magnitude / 10));
    if (magnitude % 10 != 0) {
      suffix += separator;
      suffix += static_cast<char>('0' + magnitude % 10);
    }
    suffix += "%)";
  }
  return "[ODPOWIEDZI]\nwszystkie: " + IntToStr(answers) + "\n" + "poprawne: " + IntToStr(correct) +
         suffix;
}
