#pragma once

#include "drill/ScoreLineText.h"

// Writes the score line for AnswerCount and CorrectCount into Label6.
void UpdateScoreLine();
