#include "drill/AnswerCycle.h"

#include "drill/QuestionPool.h"
#include "drill/ScoreLine.h"
#include "okno/core/SysUtils.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

TDrillPhase Phase = dpNone;
int32_t AnswerCount = 0;
int32_t CorrectCount = 0;

namespace {
// Counting past 2^31 answers must not be undefined; it simply wraps.
void Increment(int32_t& counter) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}
}  // namespace

void StartDrill() {
  Pool.PickNext();
  ShowQuestion();
  EnterAnswering();
  UpdateScoreLine();
}

void ShowQuestion() {
  Form1->Label1->SetCaption(IntToStr(Pool.GetFactor1()));
  Form1->Label3->SetCaption(IntToStr(Pool.GetFactor2()));
}

// The entry field is enabled before it takes the focus, and gives the focus
// away before it is disabled: a disabled control cannot be made active.
void EnterAnswering() {
  Phase = dpAnswering;
  Form1->Edit1->SetText("");
  Form1->Edit1->SetEnabled(true);
  Form1->SetActiveControl(Form1->Edit1);
  Form1->Image1->Hide();
  Form1->Label5->SetCaption("");
  Form1->Label5->Hide();
  Form1->Button1->SetCaption("Sprawdzenie");
}

void EnterReviewing() {
  Phase = dpReviewing;
  Form1->SetActiveControl(Form1->Button1);
  Form1->Label5->Show();
  Form1->Image1->Show();
  Form1->Edit1->SetEnabled(false);
  Form1->Button1->SetCaption("Dalej");
}

void CheckOrNext() {
  switch (Phase) {
    case dpAnswering:
      try {
        const int32_t answer = StrToInt(Form1->Edit1->Text());
        const int32_t product = Pool.GetFactor1() * Pool.GetFactor2();
        if (answer == product) {
          Form1->Image1->Picture()->Assign(OkPicture);
          Form1->Label5->SetCaption(PraiseText);
          Pool.MarkMastered(Pool.GetFactor1(), Pool.GetFactor2());
          Increment(CorrectCount);
        } else {
          Form1->Image1->Picture()->Assign(ErrorPicture);
          Form1->Label5->SetCaption(ResultPrefix + IntToStr(product));
        }
        Increment(AnswerCount);
        EnterReviewing();
        UpdateScoreLine();
      } catch (const EConvertError&) {
        // Not a number: the same question again, with an empty field.
        EnterAnswering();
      }
      break;
    case dpReviewing:
      Pool.PickNext();
      ShowQuestion();
      EnterAnswering();
      break;
    case dpNone:
      break;
  }
}
