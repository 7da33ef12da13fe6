#pragma once

#include <windows.h>

#include <functional>
#include <utility>

// A thread of the tests' own, on the system's threads: the Windows builds use
// the compiler's win32 thread model, which has no std::thread.
class TTestThread {
 public:
  explicit TTestThread(std::function<void()> body) : body_(std::move(body)) {
    handle_ = CreateThread(nullptr, 0, &TTestThread::Start, this, 0, nullptr);
  }
  ~TTestThread() { Join(); }
  TTestThread(const TTestThread&) = delete;
  TTestThread& operator=(const TTestThread&) = delete;

  // False when the thread could not be started.
  bool Started() const { return handle_ != nullptr; }
  void Join() {
    if (!handle_) return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  static DWORD WINAPI Start(void* self) {
    static_cast<TTestThread*>(self)->body_();
    return 0;
  }

  std::function<void()> body_;
  HANDLE handle_ = nullptr;
};
