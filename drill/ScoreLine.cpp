/*
 * Puts the drill's running totals, formatted by ScoreLineText, on the form.
 */
#include "drill/ScoreLine.h"

#include "drill/AnswerCycle.h"
#include "window/Unit1.h"

void UpdateScoreLine() {
  Form1->Label6->SetCaption(ScoreLineText(AnswerCount, CorrectCount));
}
