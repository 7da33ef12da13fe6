// What the executable carries besides its code: version block, icon, form.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {
constexpr WORD kPolish = MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT);

// Reads the version block of the executable once for the whole suite. The tests then look entries
// up in that shared copy through Query.
class ResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(RACHULEC_EXE, &ignored);
    ASSERT_GT(size, 0u) << "no version block in " << RACHULEC_EXE;
    version().resize(size);
    ASSERT_TRUE(GetFileVersionInfoA(RACHULEC_EXE, 0, size, version().data()));
  }
  // gtest creates a new fixture object for each test, so the block lives in a function-local
  // static that they all share.
  static std::vector<char>& version() {
    static std::vector<char> block;
    return block;
  }
  // On success value points into the version block itself. Nothing is copied or to be freed, and
  // the pointer holds as long as the vector is not resized.
  static bool Query(const char* path, void*& value, UINT& length) {
    return VerQueryValueA(version().data(), path, &value, &length) != 0;
  }
};

TEST_F(ResourcesTest, FixedPartNamesVersionOneOneOneTen) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(Query("\\", value, length));
  const auto& fixed = *static_cast<VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  // Each DWORD holds two parts of the number, the higher one in the upper word: 0x00010001 is 1.1
  // and 0x0001000A is 1.10, together 1.1.1.10.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010001u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0x0001000Au);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00010001u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0x0001000Au);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileFlags, 0u);
  EXPECT_EQ(fixed.dwFileOS, 0x4u);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(ResourcesTest, OneTranslationPolishInCodePage1250) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(Query("\\VarFileInfo\\Translation", value, length));
  // A translation is a pair of WORDs, 4 bytes in all; a second one would make it 8.
  ASSERT_EQ(length, 4u);
  const auto* pair = static_cast<const WORD*>(value);
  EXPECT_EQ(pair[0], 0x0415);
  // 0x04E2 is 1250 in decimal. The two values written one after the other, 041504E2, also name the
  // string table read in the next test.
  EXPECT_EQ(pair[1], 0x04E2);
}

TEST_F(ResourcesTest, StringTableHoldsTheNamesAndTheEmptyEntries) {
  struct Entry {
    const char* name;
    const char* value;  // null: any non-empty text
  };
  const Entry entries[] = {
      {"FileVersion", "1.1.1.10"}, {"ProductVersion", "1.0.0.0"}, {"ProductName", "Rachulec"},
      {"CompanyName", ""},         {"FileDescription", ""},       {"InternalName", ""},
      {"LegalTrademarks", ""},     {"OriginalFilename", ""},      {"Comments", ""},
      {"LegalCopyright", nullptr},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    void* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\041504E2\\") + e.name;
    // An entry that is missing fails here, so it cannot pass for one that is present but empty.
    ASSERT_TRUE(Query(path.c_str(), value, length)) << "entry missing";
    // An empty entry may come with length 0; then the value pointer is not read at all.
    const std::string text = length ? static_cast<const char*>(value) : "";
    if (e.value) {
      EXPECT_EQ(text, e.value);
    } else {
      EXPECT_FALSE(text.empty());
    }
  }
}

class ModuleResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mapped as data only: the resources can be read, but no code of the executable runs.
    module = LoadLibraryExA(RACHULEC_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
  }
  // The pointers from LockResource lead into this mapping, so they need no freeing and must not be
  // used afterwards.
  void TearDown() override { FreeLibrary(module); }
  HMODULE module = nullptr;
};

TEST_F(ModuleResourcesTest, MainIconIsOne32By32ImageIn16Colours) {
  HRSRC group = FindResourceExA(module, RT_GROUP_ICON, "MAINICON", kPolish);
  ASSERT_NE(group, nullptr);
#pragma pack(push, 2)
  // Mirrors the stored layout of an icon directory entry, which takes 14 bytes. Without the
  // packing of 2 the compiler would pad it to 16 and expect a stricter alignment than the data
  // after the 6-byte header has.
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
  ASSERT_EQ(header->count, 1);
  // The entries follow the header directly, so header + 1 is the first one, and the count checked
  // above makes it the only one.
  const auto* entry = reinterpret_cast<const GroupEntry*>(header + 1);
  EXPECT_EQ(entry->width, 32);
  EXPECT_EQ(entry->height, 32);
  EXPECT_EQ(entry->colours, 16);
  // 4 bits a pixel give the 16 colours stated in the entry.
  EXPECT_EQ(entry->bitCount, 4);
}

TEST_F(ModuleResourcesTest, FormDescriptionIsPolishRawData) {
  HRSRC form = FindResourceExA(module, RT_RCDATA, "TFORM1", kPolish);
  ASSERT_NE(form, nullptr);
  const auto* text = static_cast<const char*>(LockResource(LoadResource(module, form)));
  // Resource data does not end in a null character, so its length has to come from SizeofResource.
  const std::string description(text, SizeofResource(module, form));
  // The text can be searched as it stands, so the description is stored as plain text. What comes
  // before this line is left open.
  EXPECT_NE(description.find("TForm1 Form1 {"), std::string::npos);
}
}  // namespace
