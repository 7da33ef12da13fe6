#pragma once

#include <cstdint>
#include <string>

enum TDrillPhase : uint8_t { dpNone = 0, dpAnswering = 1, dpReviewing = 2 };

extern TDrillPhase Phase;
// Judged answers and right ones in this run; never reset.
extern int32_t AnswerCount;
extern int32_t CorrectCount;
// "Dobrze!" and "Wynik: ", made at unit start-up.
extern std::string PraiseText;
extern std::string ResultPrefix;

// Picks the first question and waits for its answer; once, from FormCreate.
void StartDrill();
// Judges the answer, or brings the next question, as the phase requires.
void CheckOrNext();
void ShowQuestion();
void EnterAnswering();
void EnterReviewing();
