// The program unit's globals, made before the entry function runs. Defined in
// this order in one file so that they are destroyed in the reverse order.
#include <string>

#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"

TQuestionPool Pool;
std::string PraiseText = "Dobrze!";
std::string ResultPrefix = "Wynik: ";
