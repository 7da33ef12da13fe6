#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/Platform.h"

class TApplication : public TComponent, public TFormOwner {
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
  // Makes the peers of a form that has been read, and of every control in it.
  void Realise(TForm& form);
  // Shows the main form and runs the platform's loop (which may return at once).
  void Run();
  // Ends the program: at once, or once the error boxes still to be seen are closed.
  void Terminate();
  // The window system ends the session, or asks the program to make way (an
  // installer replacing its files): it ends at once. There is nothing to
  // save, and nobody left to read an error box: the waiting ones are dropped.
  void EndSession();

  // Shows the exception's message in the error box. One box at a time: while
  // one is up, later ones wait their turn, and the forms take no input.
  void ShowException(const Exception& e);
  // Call only inside a catch block: shows the exception in flight.
  void HandleException() noexcept;

  // Runs one callback of the window system: whatever it raises is shown and
  // goes no further, since no exception may unwind through the window
  // system. When the outermost such callback ends, the changes it held back
  // reach the peers (Forms.h, FlushDeferred). The reports of Peer.h enter it;
  // a realisation calls those, not this.
  template <class F>
  void Guarded(F&& body) noexcept;

  TForm* MainForm() const { return mainForm_; }
  // The platform's default title (TPlatform::DefaultTitle), unless set.
  std::string Title() const;
  void SetTitle(const std::string& title) { title_ = title; }

  // TFormOwner
  void FormClosed(TForm& form) override;
  bool InputBlocked() const override { return boxUp_; }
  bool InCallback() const override { return callbackDepth_ > 0; }

 protected:
  void ComponentRemoved(TComponent* component) override;

 private:
  // Runs OnCreate; an exception is shown and creation goes on.
  void DoCreate(TForm& form);
  void ShowNextBox();
  void LeaveCallback() noexcept;

  std::unique_ptr<TPlatform> platform_;
  TForm* mainForm_ = nullptr;
  std::string title_;
  // Waiting in turn, the first first; a handful at most.
  std::vector<std::pair<std::string, std::string>> boxes_;  // title, text
  bool boxUp_ = false;
  bool terminating_ = false;
  int callbackDepth_ = 0;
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
    Realise(*form);
  } catch (...) {
    reference = nullptr;
    throw;
  }
  if (!mainForm_) mainForm_ = form.get();
  form.release();
}

template <class F>
void TApplication::Guarded(F&& body) noexcept {
  ++callbackDepth_;
  try {
    body();
  } catch (...) {
    HandleException();
  }
  LeaveCallback();
}
