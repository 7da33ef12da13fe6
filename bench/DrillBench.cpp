// The drill's hot paths on the headless window: a pick whose drawn pair is
// open, one full answer round, and the score line.
#include <benchmark/benchmark.h>

#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "drill/ScoreLine.h"
#include "okno/core/SysUtils.h"
#include "tests/shared/HeadlessPlatform.h"
#include "window/Unit1.h"

extern const std::string kEmbeddedForm1Description;

namespace {
void CreateWindowOnce() {
  if (Form1) return;
  okno::SetExtendedPrecision();
  HeadlessPlatform().resources["TFORM1"] = kEmbeddedForm1Description;
  Application->CreateForm(Form1);
}

void BM_PickNextOpenPair(benchmark::State& state) {
  HeadlessPlatform();  // the pool's clock is the platform's
  PoolClock = SystemPoolClock();
  TQuestionPool pool;
  for (auto _ : state) {
    pool.PickNext();
    benchmark::DoNotOptimize(pool.Factor1);
  }
}
BENCHMARK(BM_PickNextOpenPair);

void BM_AnswerRound(benchmark::State& state) {
  CreateWindowOnce();
  for (auto _ : state) {
    // A wrong answer keeps every pair open, so each pick succeeds at once.
    Form1->Edit1->SetText("0");
    CheckOrNext();
    CheckOrNext();
  }
  benchmark::DoNotOptimize(AnswerCount);
}
BENCHMARK(BM_AnswerRound);

void BM_UpdateScoreLine(benchmark::State& state) {
  CreateWindowOnce();
  AnswerCount = 1999;
  CorrectCount = 1234;
  for (auto _ : state) UpdateScoreLine();
}
BENCHMARK(BM_UpdateScoreLine);
}  // namespace

BENCHMARK_MAIN();
