#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "shared/DrillWindowCases.h"
#include "shared/FakeClock.h"

// The program's main window on GTK, created as the entry function does and
// given the X keyboard focus; the first question is 6 x 7.
class MainWindowFixture : public ::testing::Test {
 public:
  // What the shared cases drive (drillcases::RunSteps):
  // Real input, through the X server.
  void Do(drillcases::Input input, const char* text = nullptr);
  // The window as the step expects it afterwards.
  void Expect(const drillcases::Step& step);

 protected:
  void SetUp() override;
  void TearDown() override;

  FakeClock clock;
  GtkWindow* window = nullptr;
  GtkWidget *edit = nullptr, *button = nullptr, *verdict = nullptr, *score = nullptr,
            *image = nullptr;
};

// Once per test program: the form description and Application->Initialize.
void InitializeGtkApplication();
// Frees Form1 and the verdict pictures and handles what their windows leave behind.
void DestroyMainWindow();
