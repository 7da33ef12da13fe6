#pragma once

#include <cstdint>
#include <string>

// "[ODPOWIEDZI]\nwszystkie: A\npoprawne: R (P%)", the percentage only once
// there is an answer, rounded to tenths.
std::string ScoreLineText(int32_t answers, int32_t correct);
