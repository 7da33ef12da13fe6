#pragma once

#include <cstdint>
#include <string>

// "[ODPOWIEDZI]\nwszystkie: A\npoprawne: R (P%)", the percentage only once
// there is an answer, rounded to tenths.
std::string ScoreLineText(int32_t answers, int32_t correct);

// The percentage of right answers in tenths (answers > 0), rounded as the
// x87 unit rounds correct / answers * 100 to tenths in extended precision.
int64_t PercentInTenths(int32_t answers, int32_t correct);
