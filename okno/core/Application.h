#pragma once

#include <memory>
#include <string>

#include "okno/core/Classes.h"
#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/Platform.h"

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Hands the application its platform, before Initialize; it lives as long
  // as the application, and goes after the forms.
  void SetPlatform(std::unique_ptr<TPlatform> platform);
  // Raises EInvalidOperation when no platform has been handed over.
  TPlatform& Platform() const;
  bool HasPlatform() const { return platform_ != nullptr; }

  void Initialize();
  // Creates a form of class T; reference points at it while its description
  // is read and its OnCreate runs, and is null again if that fails. The first
  // form becomes the main form.
  template <class T>
  void CreateForm(T*& reference);
  void Run();
  void ProcessMessages() { Platform().ProcessMessages(); }

  void ShowException(const Exception& e);
  // Call only inside a catch block: shows the exception in flight.
  void HandleException() noexcept;

  TForm* MainForm() const { return mainForm_; }
  // The executable's file name without folder and extension, unless set.
  std::string Title() const;
  void SetTitle(const std::string& title) { title_ = title; }

 protected:
  void ComponentRemoved(TComponent* component) override;

 private:
  // Runs OnCreate; an exception is shown and creation goes on.
  void DoCreate(TForm& form);

  std::unique_ptr<TPlatform> platform_;
  TForm* mainForm_ = nullptr;
  std::string title_;
};

// The application object, defined here; the entry function hands it the platform.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  std::unique_ptr<T> form(new T(this));
  reference = form.get();
  try {
    ReadFormDescription(*form, Platform());
    // The windows are made once OnCreate has set the form up, so that they
    // start as it left them instead of following each of its changes.
    DoCreate(*form);
    Platform().Realise(*form);
  } catch (...) {
    reference = nullptr;
    throw;
  }
  if (!mainForm_) mainForm_ = form.get();
  form.release();
}
