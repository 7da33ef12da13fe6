#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "shared/DrillWindowFixture.h"

// The main window on GTK, given the keyboard focus.
class MainWindowFixture : public DrillWindowFixture {
 public:
  // Real input, through the display server.
  void Do(drillcases::Input input, const char* text = nullptr) override;
  void Expect(const drillcases::Step& step) override;

 protected:
  void SetUp() override;
  void TearDown() override;

  GtkWindow* window = nullptr;
  GtkWidget *edit = nullptr, *button = nullptr, *verdict = nullptr, *score = nullptr,
            *image = nullptr;
};

// Once per test program: the form description and Application->Initialize.
void InitializeGtkApplication();
// Frees Form1 and the verdict pictures and handles what their windows leave behind.
void DestroyMainWindow();
