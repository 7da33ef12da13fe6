// What the executable carries besides its code: version block, icon, form.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Comes to 0x0415, the language half of the 041504E2 in the string paths below.
constexpr WORD kPolish = MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT);

class ResourcesTest : public ::testing::Test {
 protected:
  // Reads the block once for the suite; its tests then query the copy in memory.
  static void SetUpTestSuite() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(RACHULEC_EXE, &ignored);
    ASSERT_GT(size, 0u) << "no version block in " << RACHULEC_EXE;
    version().resize(size);
    ASSERT_TRUE(GetFileVersionInfoA(RACHULEC_EXE, 0, size, version().data()));
  }
  // A function-local static, made on first use. Pointers from Query lead into this buffer, so it
  // must not be resized while a test holds one.
  static std::vector<char>& version() {
    static std::vector<char> block;
    return block;
  }
  // On success value points into the block and nothing is copied; length counts characters for
  // strings and bytes for other data.
  static bool Query(const char* path, void*& value, UINT& length) {
    return VerQueryValueA(version().data(), path, &value, &length) != 0;
  }
};

// The build's version a.b.c.d, as the version block's two 32-bit halves.
struct Fields {
  DWORD ms = 0, ls = 0;
};
Fields VersionFields(const std::string& version) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  char end = 0;
  EXPECT_EQ(std::sscanf(version.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end), 4)
      << "not a four-field version: " << version;
  return {static_cast<DWORD>(a << 16 | b), static_cast<DWORD>(c << 16 | d)};
}

TEST_F(ResourcesTest, FixedPartNamesTheProjectVersion) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(Query("\\", value, length));
  const auto& fixed = *static_cast<VS_FIXEDFILEINFO*>(value);
  const Fields version = VersionFields(RACHULEC_VERSION);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, version.ms);
  EXPECT_EQ(fixed.dwFileVersionLS, version.ls);
  EXPECT_EQ(fixed.dwProductVersionMS, version.ms);
  EXPECT_EQ(fixed.dwProductVersionLS, version.ls);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileFlags, 0u);
  EXPECT_EQ(fixed.dwFileOS, 0x4u);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(ResourcesTest, OneTranslationPolishInCodePage1250) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(Query("\\VarFileInfo\\Translation", value, length));
  // One pair of 16-bit words, language then code page; a second translation would make it 8 bytes.
  ASSERT_EQ(length, 4u);
  const auto* pair = static_cast<const WORD*>(value);
  EXPECT_EQ(pair[0], 0x0415);
  // 0x04E2 is 1250 in hexadecimal.
  EXPECT_EQ(pair[1], 0x04E2);
}

TEST_F(ResourcesTest, StringTableHoldsTheNamesAndTheEmptyEntries) {
  struct Entry {
    const char* name;
    const char* value;  // null: any non-empty text
  };
  const Entry entries[] = {
      {"FileVersion", RACHULEC_VERSION},
      {"ProductVersion", "1.0.0.0"},
      {"ProductName", "Rachulec"},
      {"CompanyName", ""},
      {"FileDescription", ""},
      {"InternalName", ""},
      {"LegalTrademarks", ""},
      {"OriginalFilename", ""},
      {"Comments", ""},
      {"LegalCopyright", nullptr},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    void* value = nullptr;
    UINT length = 0;
    // The table's name is the translation pair in hex digits, 0415 and 04E2.
    const std::string path = std::string("\\StringFileInfo\\041504E2\\") + e.name;
    ASSERT_TRUE(Query(path.c_str(), value, length)) << "entry missing";
    // A length of 0 means an empty entry, whose pointer is then not read as text.
    const std::string text = length ? static_cast<const char*>(value) : "";
    if (e.value) {
      EXPECT_EQ(text, e.value);
    } else {
      EXPECT_FALSE(text.empty());
    }
  }
}

// The teacher's note beside the exe: Notepad on a Polish Windows reads it in
// code page 1250 with CRLF line ends, and it names the version block's version.
TEST_F(ResourcesTest, NoteIsCodePage1250WithCrLfAndNamesTheFileVersion) {
  std::string bytes;
  {
    // Binary mode, since text mode would turn CRLF into LF and hide the very thing checked.
    FILE* file = std::fopen(RACHULEC_NOTE, "rb");
    ASSERT_NE(file, nullptr) << RACHULEC_NOTE;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
  }
  // Keeps size() - 2 below from wrapping round on a note of 0 or 1 byte.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool lf = bytes[i] == '\n', cr = bytes[i] == '\r';
    // The bound is tested before the index, here and for CR, so no neighbour is read outside the
    // note.
    ASSERT_FALSE(lf && (i == 0 || bytes[i - 1] != '\r')) << "bare LF at " << i;
    ASSERT_FALSE(cr && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) << "bare CR at " << i;
  }

  const int size = static_cast<int>(bytes.size());
  // A first call with no buffer returns the length needed, or 0 on failure, which the flag makes
  // of an invalid byte. The size is passed, so no closing zero is counted.
  const int length =
      MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  ASSERT_GT(length, 0) << "not valid in code page 1250";
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length);
  // Polish letters read back as themselves only from code page 1250, not from UTF-8.
  for (const wchar_t* phrase : {L"ćwiczenie tabliczki mnożenia", L"„Więcej informacji”",
                                L"„Uruchom mimo to”", L"„Typ systemu: 64-bitowy system operacyjny”",
                                L"odsetek poprawnych", L"niczego nie zapisuje"}) {
    EXPECT_NE(text.find(phrase), std::wstring::npos) << "missing phrase";
  }

  void* value = nullptr;
  UINT chars = 0;
  ASSERT_TRUE(Query("\\StringFileInfo\\041504E2\\FileVersion", value, chars));
  const std::string version = static_cast<const char*>(value);
  ASSERT_FALSE(version.empty());
  EXPECT_NE(text.find(L"Wersja pliku: " + std::wstring(version.begin(), version.end()) + L"\r\n"),
            std::wstring::npos);
}

class ModuleResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mapped as data: none of the exe's code runs, and its machine need not match the test's.
    module = LoadLibraryExA(RACHULEC_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override { FreeLibrary(module); }
  HMODULE module = nullptr;
};

// The 32 x 32 image in 16 colours first, then one for each size Windows
// shows at larger text sizes, the 256 px one compressed as a PNG.
TEST_F(ModuleResourcesTest, MainIconIs32By32In16ColoursFirstThenEverySizeWindowsShows) {
  HRSRC group = FindResourceExA(module, RT_GROUP_ICON, "MAINICON", kPolish);
  ASSERT_NE(group, nullptr);
#pragma pack(push, 2)
  // Packed to 2 bytes the entry is 14 bytes long, as in the resource; with default alignment it
  // would be 16, and entries after the first would be read from the wrong place.
  struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
  };
  struct GroupHeader {
    WORD reserved, type, count;
  };
#pragma pack(pop)
  const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(module, group)));
  ASSERT_NE(header, nullptr);
  struct Expected {
    int size, colours, bitCount;
    bool png;
  };
  const Expected expected[] = {
      {32, 16, 4, false}, {16, 0, 32, false}, {24, 0, 32, false},
      {48, 0, 32, false}, {256, 0, 32, true},
  };
  // Fatal, because the loop indexes the entries by the expected count.
  ASSERT_EQ(header->count, std::size(expected));
  const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
  for (size_t i = 0; i < std::size(expected); ++i) {
    const GroupEntry& entry = entries[i];
    const Expected& want = expected[i];
    SCOPED_TRACE(want.size);
    EXPECT_EQ(entry.width, want.size % 256) << "0 stands for 256";
    EXPECT_EQ(entry.height, want.size % 256);
    EXPECT_EQ(entry.colours, want.colours);
    EXPECT_EQ(entry.bitCount, want.bitCount);
    // The group holds just the descriptions; id leads to the image itself.
    HRSRC image = FindResourceExA(module, RT_ICON, MAKEINTRESOURCEA(entry.id), kPolish);
    ASSERT_NE(image, nullptr);
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, image)));
    ASSERT_NE(bytes, nullptr);
    // Covers the reads below: the PNG's go up to byte 19, the bitmap header's up to byte 15.
    ASSERT_GE(SizeofResource(module, image), 24u);
    if (want.png) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), "\x89PNG\r\n\x1a\n");
      // PNG stores the width most significant byte first, after the 8-byte signature and the 8
      // bytes that open the first chunk: 0, 0, 1, 0 gives 256.
      const int width = bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19];
      EXPECT_EQ(width, 256);
    } else {
      const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
      EXPECT_EQ(info->biSize, 40u);
      EXPECT_EQ(info->biWidth, want.size);
      EXPECT_EQ(info->biHeight, 2 * want.size) << "the colours and the mask";
      EXPECT_EQ(info->biBitCount, want.bitCount);
    }
  }
}

TEST_F(ModuleResourcesTest, FormDescriptionIsPolishRawData) {
  HRSRC form = FindResourceExA(module, RT_RCDATA, "TFORM1", kPolish);
  ASSERT_NE(form, nullptr);
  const auto* text = static_cast<const char*>(LockResource(LoadResource(module, form)));
  // A resource has no closing zero to rely on, so its size sets the length.
  const std::string description(text, SizeofResource(module, form));
  EXPECT_NE(description.find("TForm1 Form1 {"), std::string::npos);
}
// Windows refuses to start an exe whose manifest names the other machine, so
// each build's manifest names its own; it also declares every Windows from 7.
TEST_F(ModuleResourcesTest, ManifestNamesThisMachineAndWindows7To11) {
  // Resource 1 is the manifest Windows reads when it starts an exe. Unlike the lookups above, this
  // one does not ask for Polish.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST);
  ASSERT_NE(found, nullptr);
  const auto* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
  const std::string manifest(text, SizeofResource(module, found));
#ifdef _WIN64
  const std::string machine = "amd64";
  const std::string other = "x86";
#else
  const std::string machine = "x86";
  const std::string other = "amd64";
#endif
  EXPECT_NE(
      manifest.find("name=\"Rachulec\" version=\"" RACHULEC_VERSION "\" processorArchitecture=\"" +
                    machine + "\""),
      std::string::npos)
      << manifest;
  // Searches the whole text, so a dependency that names the other machine fails too.
  EXPECT_EQ(manifest.find("processorArchitecture=\"" + other + "\""), std::string::npos);
  const char* const systems[] = {
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
  };
  for (const char* id : systems) {
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos)
        << id;
  }
}

// The executable's machine is the one its manifest names.
TEST_F(ModuleResourcesTest, ExecutableIsBuiltForThisMachine) {
  // A module loaded as a data file carries marks in the low bits of its handle; clearing the
  // lowest two gives the address of the image: 0x10000001 becomes 0x10000000.
  const auto* base =
      reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
  // e_lfanew leads to the 4-byte PE signature, which the file header follows. That header has the
  // same layout in 32-bit and 64-bit images.
  const auto* file = reinterpret_cast<const IMAGE_FILE_HEADER*>(base + dos->e_lfanew + 4);
#ifdef _WIN64
  EXPECT_EQ(file->Machine, IMAGE_FILE_MACHINE_AMD64);
#else
  EXPECT_EQ(file->Machine, IMAGE_FILE_MACHINE_I386);
#endif
}
}  // namespace
