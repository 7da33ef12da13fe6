#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

struct TFont;
class TControl;
class TControlPeer;
class TGraphic;

// The whole seam between the portable half and one window system: a
// realisation implements this class and registers a peer class per control
// class, and nothing else. Every text that crosses the seam, either way, is in
// code page 1250, the program's own.
//
// Nothing here may block on a platform whose event loop outlives the entry
// function: Run may return at once, and the error box may still be up when
// ShowErrorBox returns.
class TPlatform {
 public:
  virtual ~TPlatform() = default;

  // Once, from TApplication::Initialize.
  virtual void Initialize() {}
  // The text of a form description resource; raises EResNotFound when
  // missing. TDataResourcePlatform (DataResources.h) keeps them in memory.
  virtual std::string FindFormResource(const std::string& name) = 0;
  // Runs the event loop until Quit, or returns at once where the loop goes on
  // by itself after the entry function has returned.
  virtual void Run() = 0;
  // Ends the event loop (the main form was closed, start-up failed).
  virtual void Quit() = 0;
  // The modal error box: title, text, an OK button, the error icon. Calls
  // closed once the user has closed it, exactly once, before or after
  // returning.
  virtual void ShowErrorBox(const std::string& title, const std::string& text,
                            std::function<void()> closed) = 0;

  // Full path of the running executable (or the page's address).
  virtual std::string ExeName() = 0;
  // The application's title when the program sets none: the name the program
  // gave itself (SetProgramName), else the executable's file name without
  // folder and extension.
  std::string DefaultTitle();
  // Milliseconds since some start, in 32 bits that wrap.
  virtual uint32_t TickCount() = 0;
  // Calendar time in whole seconds.
  virtual std::time_t Time() = 0;
  // The user's decimal separator.
  virtual char DecimalSeparator() { return '.'; }
  // The dots per inch the forms are laid out at; they are scaled from their
  // design's to this.
  virtual int PixelsPerInch() { return 96; }

  // The size of text drawn in font, a line-feed starting a new line; false
  // without a font engine.
  virtual bool MeasureText(const TFont& font, const std::string& text, int& width, int& height) {
    (void)font;
    (void)text;
    (void)width;
    (void)height;
    return false;
  }
  // An empty Windows bitmap of the kind this platform loads and draws.
  virtual std::unique_ptr<TGraphic> NewBitmap() = 0;

  // Makes the peer of a control. parent: the peer of the nearest container
  // around it that has one (null for a form).
  using TPeerFactory =
      std::function<std::unique_ptr<TControlPeer>(TControl& control, TControlPeer* parent)>;
  // Controls whose PeerClass() is T are realised by factory.
  template <class T>
  void RegisterPeer(TPeerFactory factory) {
    peers_[std::type_index(typeid(T))] = std::move(factory);
  }
  // The factory of a peer class; null when none is registered, and a control
  // of that class keeps its state without a peer.
  const TPeerFactory* PeerFactory(std::type_index peerClass) const;

 private:
  std::map<std::type_index, TPeerFactory> peers_;
};

// The program's name as it calls itself (in code page 1250), handed in by the
// program at start before anything shows it; empty until then.
void SetProgramName(const std::string& name);
const std::string& ProgramName();

// The platform the application has been handed; null before.
TPlatform* CurrentPlatform();
void SetCurrentPlatform(TPlatform* platform);
