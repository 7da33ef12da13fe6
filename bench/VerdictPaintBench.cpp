// A verdict timed from posting Enter in the entry field until Image1 has
// painted the picture, in the real window under the real message loop: the
// shipped pictures against a valid 4,000 x 3,000 24-bit photo in both files,
// in alternating blocks of one run. Started from the repository's root, where
// the shipped pictures are.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/Win32Platform.h"
#include "okno/win32/WindowPeer.h"
#include "shared/FakeClock.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
// A file that cannot be opened and one with no bytes both give an empty result; main stops on
// either.
std::vector<char> ReadAll(const char* path) {
  std::vector<char> bytes;
  if (std::FILE* f = std::fopen(path, "rb")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(f);
  }
  return bytes;
}

// An existing file is replaced. The folder must be there already, so main creates both levels
// first.
void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A 24-bit bottom-up bitmap with a smooth pattern, the way a photo is stored.
std::vector<char> Photo(int width, int height) {
  // Rows in a bitmap file are padded to a multiple of four bytes: 4,000 pixels take 12,000 bytes
  // as they are, while 3 pixels would take 9 and be padded to 12.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
  // stay zero, which for the compression field means plain pixels.
  std::vector<char> b(54 + stride * height, 0);
  // Writes a number with its lowest byte first, as the format wants: 54 becomes 36 00 00 00 in
  // hexadecimal.
  auto put = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()));
  put(10, 54);
  put(14, 40);
  put(18, width);
  // A positive height says that the rows are stored from the bottom up.
  put(22, height);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y) {
    char* row = &b[54 + stride * y];
    for (int x = 0; x < width; ++x) {
      // The casts keep the low byte, so the pattern repeats every 256 pixels: x = 300 stores 44.
      row[3 * x] = static_cast<char>(x);
      row[3 * x + 1] = static_cast<char>(y);
      row[3 * x + 2] = static_cast<char>(x + y);
    }
  }
  return b;
}

// Notes when Image1 has finished painting.
LRESULT CALLBACK NotePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR painted) {
  // The window's own handling runs first, so the reading taken after it includes the drawing. A
  // later paint overwrites an earlier one.
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_PAINT) QueryPerformanceCounter(reinterpret_cast<LARGE_INTEGER*>(painted));
  return result;
}

struct Setting {
  const char* name;
  std::string folder;  // holds Obrazki
  std::vector<double> times;
};

// Runs one block with a form of its own and appends to the setting's times, so that blocks add up.
// The shared form and pictures are gone again at the end, ready for the next block.
void TimeVerdicts(Setting& setting, int rounds) {
  // Comes before the form is created, so that the relative picture paths lead into this setting's
  // folder.
  SetCurrentDirectoryA(setting.folder.c_str());
  Application->CreateForm(Form1);
  Form1->Show();
  SetForegroundWindow(WindowHandle(*Form1));
  Pump();
  if (!OkPicture || !ErrorPicture) std::printf("%s: a picture did not load\n", setting.name);
  HWND edit = WindowHandle(*Form1->Edit1);
  HWND button = WindowHandle(*Form1->Button1);
  HWND image = WindowHandle(*Form1->Image1);
  LARGE_INTEGER painted{};
  // The subclass holds the address of a local variable, so it has to be removed before this
  // function returns.
  SetWindowSubclass(image, NotePaint, 1, reinterpret_cast<DWORD_PTR>(&painted));
  for (int round = 0; round < rounds; ++round) {
    // Right and wrong answers alternate, so both pictures get shown: for 6 and 7, even rounds type
    // 42 and odd ones 43.
    const std::string answer = std::to_string(Pool.GetFactor1() * Pool.GetFactor2() + round % 2);
    for (char c : answer) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    // The digits are handled before the clock starts, so typing is not part of the time.
    Pump();
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    painted.QuadPart = 0;
    PostKey(edit, VK_RETURN);
    Pump();
    // A round without a paint after the key was posted adds no time, so the count printed at the
    // end can be lower than the rounds run.
    if (painted.QuadPart > start.QuadPart) setting.times.push_back(Ms(start, painted));
    PostKey(button, VK_RETURN);
    Pump();
  }
  RemoveWindowSubclass(image, NotePaint, 1);
  delete Form1;
  Form1 = nullptr;
  delete OkPicture;
  delete ErrorPicture;
  // Cleared so that the check after the next form is created does not see pointers to deleted
  // pictures.
  OkPicture = ErrorPicture = nullptr;
  Pump();
}

// Takes a copy, so sorting leaves the caller's order alone. The position is rounded down: of 1,000
// times, 0.9 gives index 899. At least one time is required.
double Percentile(std::vector<double> times, double p) {
  std::sort(times.begin(), times.end());
  return times[static_cast<size_t>(p * static_cast<double>(times.size() - 1))];
}
}  // namespace

int main() {
  // Read before the first block, which changes the current directory these paths depend on.
  const std::vector<char> ok = ReadAll("Obrazki/OK.bmp");
  const std::vector<char> blad = ReadAll("Obrazki/Blad.bmp");
  if (ok.empty() || blad.empty()) {
    std::printf("run from the repository's root: Obrazki/OK.bmp and Obrazki/Blad.bmp needed\n");
    return 1;
  }
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps two runs at the same time out of each other's folders.
  const std::string base =
      std::string(temp) + "rachulec-verdict-" + std::to_string(GetCurrentProcessId());
  Setting settings[] = {{"shipped pictures", base + "-shipped", {}},
                        {"4,000 x 3,000 photo", base + "-photo", {}}};
  const std::vector<char> photo = Photo(4000, 3000);
  for (const Setting& s : settings) {
    CreateDirectoryA(s.folder.c_str(), nullptr);
    CreateDirectoryA((s.folder + "\\Obrazki").c_str(), nullptr);
  }
  WriteAll(settings[0].folder + "\\Obrazki\\OK.bmp", ok);
  WriteAll(settings[0].folder + "\\Obrazki\\Blad.bmp", blad);
  WriteAll(settings[1].folder + "\\Obrazki\\OK.bmp", photo);
  WriteAll(settings[1].folder + "\\Obrazki\\Blad.bmp", photo);

  Application->SetPlatform(std::make_unique<okno::win32::TWin32Platform>());
  Application->Initialize();
  FakeClock clock;
  clock.tickStep = 500;  // picks by the scan, instantly
  clock.Install();
  constexpr int kBlocks = 10, kRounds = 100;
  // Short alternating blocks spread any drift in the machine's speed over both settings; each gets
  // 10 x 100 rounds.
  for (int block = 0; block < kBlocks; ++block) {
    for (Setting& s : settings) TimeVerdicts(s, kRounds);
  }
  PoolClock = SystemPoolClock();

  for (const Setting& s : settings) {
    std::printf(
        "verdict until Image1 painted, %s: median %.3f ms, 90th %.3f ms, worst %.3f ms "
        "(%zu verdicts)\n",
        s.name, Percentile(s.times, 0.5), Percentile(s.times, 0.9), Percentile(s.times, 1.0),
        s.times.size());
  }
  // Above 1 the photo is slower: medians of 3 ms and 2 ms would print 1.50.
  std::printf("ratio of medians, photo / shipped: %.2f\n",
              Percentile(settings[1].times, 0.5) / Percentile(settings[0].times, 0.5));
  for (const Setting& s : settings) {
    DeleteFileA((s.folder + "\\Obrazki\\OK.bmp").c_str());
    DeleteFileA((s.folder + "\\Obrazki\\Blad.bmp").c_str());
    RemoveDirectoryA((s.folder + "\\Obrazki").c_str());
    RemoveDirectoryA(s.folder.c_str());
  }
  return 0;
}
