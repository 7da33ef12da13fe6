// The verdict pictures on GTK: from Obrazki under the current directory (or,
// without that folder, the installed ones), each absent when its file is
// missing, broken or beyond the bounds, drawn
// transparently and cut off at the image's 25 x 25 pixels.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GtkTestSupport.h"
#include "MainWindowFixture.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Exceptions.h"
#include "okno/gtk/ControlPeer.h"
#include "okno/gtk/GtkBitmap.h"
#include "okno/gtk/ImagePeer.h"
#include "shared/BitmapFixtures.h"
#include "shared/PictureCases.h"
#include "shared/PictureChecks.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using namespace picturecases;

namespace {
class InitializeApplication : public ::testing::Environment {
 public:
  void SetUp() override { InitializeGtkApplication(); }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new InitializeApplication);

// The pictures are read when the window is made: the folder is laid first.
class FeedbackPicturesTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    okBytes = ReadBytes(std::string(RACHULEC_SOURCE_DIR) + "/Obrazki/OK.bmp");
    bladBytes = ReadBytes(std::string(RACHULEC_SOURCE_DIR) + "/Obrazki/Blad.bmp");
    ASSERT_FALSE(okBytes.empty());
    ASSERT_FALSE(bladBytes.empty());
    char temp[] = "/tmp/rachulec-pictures-XXXXXX";
    ASSERT_NE(mkdtemp(temp), nullptr);
    folder = temp;
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previousDirectory = here;
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  void TearDown() override {
    if (Form1) MainWindowFixture::TearDown();
    EmptyFolder();
    rmdir("Obrazki");
    EXPECT_EQ(chdir(previousDirectory.c_str()), 0);
    rmdir(folder.c_str());
  }
  static void EmptyFolder() {
    if (DIR* dir = opendir("Obrazki")) {
      while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') std::remove((std::string("Obrazki/") + entry->d_name).c_str());
      }
      closedir(dir);
    }
  }
  void Lay(const Layout& layout) {
    EmptyFolder();
    mkdir("Obrazki", 0755);
    if (!layout.okMissing) WriteBytes("Obrazki/" + layout.okFile, layout.ok);
    if (!layout.bladMissing) WriteBytes("Obrazki/" + layout.bladFile, layout.blad);
  }
  void StartWindow() { MainWindowFixture::SetUp(); }
  void Answer(const std::string& text) {
    Do(drillcases::Input::Type, text.c_str());
    Do(drillcases::Input::Enter);
  }

  Bytes okBytes, bladBytes;
  std::string folder, previousDirectory;
};

TEST_F(FeedbackPicturesTest, EachPictureIsAbsentWhenItsFileIsMissingOrBroken) {
  picturecases::ExpectEachPictureAbsentWhenItsFileIsMissingOrBroken(
      okBytes, bladBytes, [this](const Layout& layout) { Lay(layout); });
}

TEST_F(FeedbackPicturesTest, WithoutTheFolderEveryVerdictShowsAnEmptyImage) {
  StartWindow();
  EXPECT_EQ(OkPicture, nullptr);
  EXPECT_EQ(ErrorPicture, nullptr);
  Answer("42");
  EXPECT_EQ(WidgetText(verdict), "Dobrze!");
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
  Do(drillcases::Input::Enter);
  Answer("0");
  EXPECT_EQ(WidgetText(verdict), "Wynik: 1");
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
}

TEST_F(FeedbackPicturesTest, OnlyThePraisePictureShowsForRightAnswersOnly) {
  Lay({"only OK.bmp", okBytes, {}, false, true, true, false});
  StartWindow();
  Answer("42");
  EXPECT_FALSE(Form1->Image1->Picture()->Empty());
  EXPECT_EQ(Form1->Image1->Picture()->Graphic(), OkPicture->Graphic()) << "shared, not copied";
  Do(drillcases::Input::Enter);
  Answer("0");
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
}

TEST_F(FeedbackPicturesTest, PictureIsDrawnTransparentlyAndCutOffAt25Pixels) {
  Lay({"40 x 40", MakeBitmap(40, 40, HalfBlue), bladBytes, false, false, true, true});
  StartWindow();
  Answer("42");
  ASSERT_FALSE(Form1->Image1->Picture()->Empty());
  auto* peer = dynamic_cast<okno::gtk::TImagePeer*>(Form1->Image1->Peer());
  ASSERT_NE(peer, nullptr);

  // What the image paints, over a grey ground, as the window would show it.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  peer->Draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const auto pixel = [&](int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const uint32_t*>(row + 4 * x) & 0xFFFFFF;
  };
  constexpr uint32_t kGrey = 0x808080;
  EXPECT_EQ(pixel(5, 5), kBlue) << "the picture's upper part";
  EXPECT_EQ(pixel(5, 22), kGrey) << "its lower-left colour is left unpainted";
  EXPECT_EQ(pixel(24, 5), kBlue) << "the last column inside the image";
  EXPECT_EQ(pixel(25, 5), kGrey) << "cut off at the image's width";
  EXPECT_EQ(pixel(5, 30), kGrey) << "cut off at the image's height";
  cairo_surface_destroy(surface);
}

// Only a regular file is read: a FIFO (which would wait for a writer), a
// device and a folder each count as missing at once.
TEST_F(FeedbackPicturesTest, AnythingButARegularFileCountsAsMissingAtOnce) {
  struct Case {
    const char* name;
    void (*make)(const char* path);
  };
  const Case cases[] = {
      {"FIFO", [](const char* path) { ASSERT_EQ(mkfifo(path, 0644), 0); }},
      {"device", [](const char* path) { ASSERT_EQ(symlink("/dev/zero", path), 0); }},
      {"folder", [](const char* path) { ASSERT_EQ(mkdir(path, 0755), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay({c.name, {}, bladBytes, true, false, false, true});
    c.make("Obrazki/OK.bmp");
    LoadFeedbackPictures();
    EXPECT_EQ(OkPicture, nullptr);
    EXPECT_NE(ErrorPicture, nullptr);
    delete OkPicture;
    delete ErrorPicture;
    OkPicture = ErrorPicture = nullptr;
    std::remove("Obrazki/OK.bmp");
  }
}

// The pictures come from the current folder, whatever lies beside the
// program: there, a Blad.bmp of 4 KiB claiming 8,000 x 8,000 pixels and an
// OK.bmp beyond the width bound.
TEST_F(FeedbackPicturesTest, PicturesBesideTheProgramAreNeverRead) {
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  const std::string besides = std::string(exe).substr(0, std::string(exe).rfind('/')) + "/Obrazki";
  ASSERT_EQ(mkdir(besides.c_str(), 0755), 0) << besides << " is there already";
  Bytes lyingBlad = Craft({40, 8000, 8000, 24, kRgb, 4096 - 54});
  WriteBytes(besides + "/Blad.bmp", lyingBlad);
  WriteBytes(besides + "/OK.bmp", Craft({40, 16385, 1, 24, kRgb, Rows(16385, 1, 24)}));
  Lay({"both", okBytes, bladBytes, false, false, true, true});
  LoadFeedbackPictures();
  std::remove((besides + "/Blad.bmp").c_str());
  std::remove((besides + "/OK.bmp").c_str());
  rmdir(besides.c_str());
  ASSERT_NE(OkPicture, nullptr);
  ASSERT_NE(ErrorPicture, nullptr);
  EXPECT_EQ(OkPicture->Width(), 24);
  EXPECT_EQ(ErrorPicture->Width(), 24);
  delete OkPicture;
  delete ErrorPicture;
  OkPicture = ErrorPicture = nullptr;
}

// Closes, inside whatever main loop runs, any window besides the form that
// comes up (an error box would wait for the user), and counts them. Once a
// second: often enough to end the wait, rarely enough to let the loop settle.
struct StrayWindowCloser {
  int seen = 0;
  static gboolean Poll(gpointer self) {
    auto* closer = static_cast<StrayWindowCloser*>(self);
    GListModel* windows = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
      auto* w = GTK_WINDOW(g_list_model_get_item(windows, i));
      g_object_unref(w);
      if (Form1 && GTK_WIDGET(w) == okno::gtk::WidgetOf(*Form1)) continue;
      if (!gtk_widget_get_visible(GTK_WIDGET(w))) continue;
      ++closer->seen;
      gtk_window_destroy(w);
      break;
    }
    return G_SOURCE_CONTINUE;
  }
};

// A picture that is no regular file is missing, at once: a FIFO without a
// writer would block the opening for ever, a device feeds bytes without end.
// Should a load wait on the FIFO, a watchdog opens its other end after ten
// seconds, so that the test fails rather than hangs.
TEST_F(FeedbackPicturesTest, PictureThatIsNoRegularFileIsMissingAtOnce) {
  ASSERT_EQ(mkdir("Obrazki", 0755), 0);
  ASSERT_EQ(mkfifo("Obrazki/fifo.bmp", 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", "Obrazki/device.bmp"), 0);
  ASSERT_EQ(mkdir("Obrazki/folder.bmp", 0755), 0);
  for (const char* name :
       {"Obrazki/fifo.bmp", "Obrazki/device.bmp", "Obrazki/folder.bmp", "Obrazki/FIFO.BMP"}) {
    SCOPED_TRACE(name);
    std::atomic<bool> loaded{false}, released{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 200 && !loaded; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (loaded) return;
      released = true;
      const int writer = open("Obrazki/fifo.bmp", O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
    });
    TPicture picture;
    EXPECT_THROW(picture.LoadFromFile(name), EFOpenError);
    loaded = true;
    watchdog.join();
    EXPECT_FALSE(released) << "the load waited on the file";
    EXPECT_TRUE(picture.Empty());
  }
}

TEST_F(FeedbackPicturesTest, PictureBeyondTheBoundsIsAbsentAndTheDrillGoesOn) {
  StrayWindowCloser closer;
  const guint source = g_timeout_add_seconds(1, &StrayWindowCloser::Poll, &closer);
  for (const BoundsCase& c : BoundsCases()) {
    SCOPED_TRACE(c.name);
    Lay({c.name, Craft(c.file), bladBytes, false, false, c.gtkLoads, true});
    StartWindow();
    EXPECT_EQ(OkPicture != nullptr, c.gtkLoads);
    if (OkPicture) {
      EXPECT_EQ(OkPicture->Width(), static_cast<int>(c.file.width));
    }
    Answer("42");
    EXPECT_EQ(WidgetText(verdict), "Dobrze!");
    EXPECT_EQ(Form1->Image1->Picture()->Empty(), !c.gtkLoads);
    Do(drillcases::Input::Enter);
    Answer("0");
    ASSERT_NE(ErrorPicture, nullptr);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), ErrorPicture->Graphic()) << "Blad.bmp shows";
    EXPECT_EQ(AnswerCount, 2);
    DestroyMainWindow();
  }
  g_source_remove(source);
  EXPECT_EQ(closer.seen, 0) << "a window besides the form came up";
}

TEST_F(FeedbackPicturesTest, BigValidPictureShowsItsTopLeftCorner) {
  Lay({"4,000 x 3,000", MakeBitmap(4000, 3000, BigPhoto), bladBytes, false, false, true, true});
  StartWindow();
  ASSERT_NE(OkPicture, nullptr);
  EXPECT_EQ(OkPicture->Width(), 4000);
  EXPECT_EQ(OkPicture->Height(), 3000);
  Answer("42");
  ASSERT_TRUE(gtk_widget_get_mapped(image));
  ASSERT_EQ(gtk_widget_get_width(image), 25);
  ASSERT_EQ(gtk_widget_get_height(image), 25);

  // The image as GTK paints it: its render nodes, drawn by a cairo renderer.
  GdkPaintable* paintable = gtk_widget_paintable_new(image);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, 25, 25);
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  ASSERT_NE(node, nullptr) << "the image paints nothing";
  GskRenderer* renderer = gsk_cairo_renderer_new();
  ASSERT_TRUE(gsk_renderer_realize(renderer, gtk_native_get_surface(GTK_NATIVE(window)), nullptr));
  const graphene_rect_t area = GRAPHENE_RECT_INIT(0, 0, 25, 25);
  GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &area);
  std::vector<uint32_t> shown(25 * 25);
  gdk_texture_download(texture, reinterpret_cast<guchar*>(shown.data()), 25 * 4);
  g_object_unref(texture);
  gsk_renderer_unrealize(renderer);
  g_object_unref(renderer);
  gsk_render_node_unref(node);
  g_object_unref(paintable);

  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      ASSERT_EQ(shown[y * 25 + x] & 0xFFFFFF, x < 12 ? kBlue : kGreen) << "at " << x << "," << y;
    }
  }
}
// The pictures installed beside the program (../share/<program>/ from its
// executable) stand in for the current folder's Obrazki folder as a whole:
// only when there is no such folder (in any case) here. One picture missing
// from the teacher's folder stays missing.
TEST_F(FeedbackPicturesTest, InstalledPicturesAreUsedOnlyWithoutAnObrazkiFolderHere) {
  std::vector<char> exe(4096);
  ASSERT_GT(readlink("/proc/self/exe", exe.data(), exe.size() - 1), 0);
  const std::string program = exe.data();
  const std::string bin = program.substr(0, program.rfind('/'));
  const std::string share = bin + "/../share", data = share + "/" + program.substr(bin.size() + 1);
  ASSERT_EQ(mkdir(share.c_str(), 0755) == 0 || errno == EEXIST, true);
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0) << data << " is left over";
  ASSERT_EQ(mkdir((data + "/Obrazki").c_str(), 0755), 0);
  WriteBytes(data + "/Obrazki/OK.bmp", MakeBitmap(40, 40, HalfBlue));
  WriteBytes(data + "/Obrazki/Blad.bmp", MakeBitmap(30, 30, HalfBlue));

  // Widths: 24 from here, 40 and 30 installed, 0 absent.
  struct Case {
    const char* name;
    const char* folder;  // null: none here
    bool folderIsAFile, okHere, bladHere;
    int okWidth, bladWidth;
  };
  const Case cases[] = {
      {"no folder here", nullptr, false, false, false, 40, 30},
      {"a file named Obrazki here", "Obrazki", true, false, false, 40, 30},
      {"only OK.bmp here", "Obrazki", false, true, false, 24, 0},
      {"only Blad.bmp here", "Obrazki", false, false, true, 0, 24},
      {"an empty folder here", "Obrazki", false, false, false, 0, 0},
      {"only OK.bmp here, the folder in lower case", "obrazki", false, true, false, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folder && c.folderIsAFile) {
      WriteBytes(c.folder, okBytes);
    } else if (c.folder) {
      ASSERT_EQ(mkdir(c.folder, 0755), 0);
      if (c.okHere) WriteBytes(std::string(c.folder) + "/OK.bmp", okBytes);
      if (c.bladHere) WriteBytes(std::string(c.folder) + "/Blad.bmp", bladBytes);
    }
    LoadFeedbackPictures();
    EXPECT_EQ(OkPicture ? OkPicture->Width() : 0, c.okWidth);
    EXPECT_EQ(ErrorPicture ? ErrorPicture->Width() : 0, c.bladWidth);
    delete OkPicture;
    delete ErrorPicture;
    OkPicture = ErrorPicture = nullptr;
    if (c.folder) {
      std::remove((std::string(c.folder) + "/OK.bmp").c_str());
      std::remove((std::string(c.folder) + "/Blad.bmp").c_str());
      std::remove(c.folder);
    }
  }
  std::remove((data + "/Obrazki/OK.bmp").c_str());
  std::remove((data + "/Obrazki/Blad.bmp").c_str());
  rmdir((data + "/Obrazki").c_str());
  rmdir(data.c_str());
  rmdir(share.c_str());
}

// A picture is held once: loading one takes about its decoded size (4 bytes a
// pixel), not that and a second, keyed copy.
TEST_F(FeedbackPicturesTest, PictureIsHeldOnce) {
  const auto residentBytes = [] {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
  };
  Lay({"4,000 x 3,000", MakeBitmap(4000, 3000, BigPhoto), bladBytes, false, false, true, true});
  TPicture picture;
  const long before = residentBytes();
  picture.LoadFromFile("Obrazki/OK.bmp");
  const long decoded = 4000L * 3000 * 4;
  EXPECT_LT(residentBytes() - before, decoded * 5 / 4);
}
// Every bitmap form as Windows shows it, read from its file and drawn as
// the image draws it, without the transparent colour.
TEST_F(FeedbackPicturesTest, EveryBitmapFormIsDrawnInTheColoursWindowsShows) {
  for (const auto& c : bitmapfixtures::Cases()) {
    SCOPED_TRACE(c.name);
    WriteBytes("form.bmp", Bytes(c.file.begin(), c.file.end()));
    okno::gtk::TGtkBitmap bitmap;
    bitmap.LoadFromFile("form.bmp");
    ASSERT_EQ(bitmap.Width(), c.width);
    ASSERT_EQ(bitmap.Height(), c.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
    cairo_t* cr = cairo_create(surface);
    bitmap.Draw(cr, 25, 25, false);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    for (int y = 0; y < c.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(row[x], 0xFF000000u | c.shown[y * c.width + x]) << "at " << x << "," << y;
      }
    }
    cairo_surface_destroy(surface);
  }
  std::remove("form.bmp");
}
}  // namespace
