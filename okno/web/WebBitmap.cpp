#include "okno/web/WebBitmap.h"

#include <emscripten.h>

#include <algorithm>

#include "okno/core/BitmapDecoder.h"
#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace okno::web {

// The page's side: the files the loader fetched, by the name the program
// opens, kept as the page's byte arrays outside the program's memory (a large
// picture's file would otherwise be most of it). A file may still be
// arriving: its length is the one it will have, and only the bytes in so far
// are read.
// clang-format off
EM_JS(int, okno_file_open, (const char* name), {
  var table = Module.oknoFileTable;
  var file = table && table[UTF8ToString(name)];
  if (!file || file.state === "broken") return -1;
  var open = Module.oknoOpenFiles || (Module.oknoOpenFiles = []);
  open.push(file);
  return open.length - 1;
});

EM_JS(double, okno_file_length, (int handle), {
  return Module.oknoOpenFiles[handle].length;
});

EM_JS(int, okno_file_read, (int handle, double offset, int count, uint8_t* out), {
  var file = Module.oknoOpenFiles[handle];
  var end = Math.min(file.got, file.length, offset + count);
  if (offset >= end) return 0;
  HEAPU8.set(file.bytes.subarray(offset, end), out);
  return end - offset;
});

// 0 still arriving, 1 whole, 2 broken off.
EM_JS(int, okno_file_state, (int handle), {
  var state = Module.oknoOpenFiles[handle].state;
  return state === "whole" ? 1 : state === "broken" ? 2 : 0;
});

EM_JS(void, okno_file_tell_when_settled, (int handle, int peer), {
  var file = Module.oknoOpenFiles[handle];
  if (file.state === "arriving" && file.waiting.indexOf(peer) < 0) file.waiting.push(peer);
});

EM_JS(void, okno_file_close, (int handle), {
  Module.oknoOpenFiles[handle] = null;
});
// clang-format on

// One file the page fetched, read where the decoder asks.
class TPictureFile : public TBitmapBytes {
 public:
  explicit TPictureFile(const std::string& fileName) : handle_(okno_file_open(fileName.c_str())) {}
  ~TPictureFile() override {
    if (handle_ >= 0) okno_file_close(handle_);
  }
  TPictureFile(const TPictureFile&) = delete;
  TPictureFile& operator=(const TPictureFile&) = delete;

  bool Open() const { return handle_ >= 0; }
  // A file that came without its length from the server may end up another
  // length than its header declared.
  uint64_t Length() const override {
    return handle_ >= 0 ? static_cast<uint64_t>(okno_file_length(handle_)) : 0;
  }
  size_t Read(uint64_t offset, size_t count, uint8_t* out) const override {
    if (handle_ < 0 || count == 0) return 0;
    const int chunk = static_cast<int>(std::min<uint64_t>(count, uint64_t{1} << 30));
    return static_cast<size_t>(okno_file_read(handle_, static_cast<double>(offset), chunk, out));
  }
  bool Arriving() const { return handle_ >= 0 && okno_file_state(handle_) == 0; }
  bool Whole() const { return handle_ >= 0 && okno_file_state(handle_) == 1; }
  void TellWhenSettled(int peer) const {
    if (handle_ >= 0) okno_file_tell_when_settled(handle_, peer);
  }

 private:
  int handle_;
};

namespace {
// The bounds are taken at 8-bit red, green, blue and alpha, as the page
// once decoded whole pictures, so the same files load as before.
constexpr unsigned kDecodedBits = 32;
}  // namespace

std::unique_ptr<TGraphic> TWebBitmap::Clone() const {
  return std::make_unique<TWebBitmap>(*this);
}

void TWebBitmap::LoadFromFile(const std::string& fileName) {
  auto file = std::make_shared<const TPictureFile>(fileName);
  if (!file->Open()) {
    throw EFOpenError(PL(msg::kCannotOpenFile) + fileName + "\"");
  }
  uint8_t header[kBitmapHeaderBytes];
  const size_t got = file->Read(0, sizeof header, header);
  CheckBitmapBytes(header, got, file->Length(), fileName, kDecodedBits);
  const TBitmapDecoder decoder(*file);
  if (!decoder.Valid()) throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
  width_ = decoder.Width();
  height_ = decoder.Height();
  file_ = std::move(file);
}

bool TWebBitmap::Shown() const {
  if (!file_ || !file_->Whole()) return false;
  // The length it came with may not be the one it was loaded with.
  uint8_t header[kBitmapHeaderBytes];
  const size_t got = file_->Read(0, sizeof header, header);
  return CheckBitmapHeader(header, got, file_->Length(), kDecodedBits) == TBitmapFault::None &&
         TBitmapDecoder(*file_).Valid();
}

bool TWebBitmap::Arriving() const {
  return file_ && file_->Arriving();
}

void TWebBitmap::TellWhenSettled(int peer) const {
  if (file_) file_->TellWhenSettled(peer);
}

bool TWebBitmap::Pixel(int x, int y, TColor& color) const {
  uint32_t bgr = 0;
  if (!Shown() || !TBitmapDecoder(*file_).Pixel(x, y, bgr)) return false;
  color = static_cast<TColor>(bgr);
  return true;
}

std::vector<uint8_t> TWebBitmap::Corner(int width, int height, const TColor* key) const {
  std::vector<uint8_t> out;
  if (!Shown()) return out;
  TBitmapDecoder(*file_).Decode(0, 0, width, height, out);
  if (key) KeyOut(out.data(), out.size() / 4, *key);
  return out;
}

}  // namespace okno::web
