// The library's conformance cases on GTK: keys from the window system's own
// keyboard (xdotool on X11, wtype on Wayland), read back from the widgets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "GtkTestSupport.h"
#include "okno/core/Application.h"
#include "okno/core/Cp1250.h"
#include "okno/gtk/ControlPeer.h"
#include "okno/gtk/FormPeer.h"
#include "okno/gtk/GtkPlatform.h"
#include "shared/ConformanceRun.h"
#include "shared/PictureCases.h"

namespace {

using conformance::TAct;
using conformance::TConformanceForm;
using conformance::TRead;
using okno::gtk::WidgetOf;

// The middle pixel of widget as GTK paints it, 0xRRGGBB.
uint32_t MiddlePixel(GtkWidget* widget) {
  const int width = gtk_widget_get_width(widget), height = gtk_widget_get_height(widget);
  if (width <= 0 || height <= 0) return 0;
  GdkPaintable* paintable = gtk_widget_paintable_new(widget);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, width, height);
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  uint32_t pixel = 0;
  if (node) {
    GskRenderer* renderer = gsk_cairo_renderer_new();
    if (gsk_renderer_realize(renderer, gtk_native_get_surface(gtk_widget_get_native(widget)),
                             nullptr)) {
      const graphene_rect_t area = GRAPHENE_RECT_INIT(width / 2.0f, height / 2.0f, 1, 1);
      GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &area);
      gdk_texture_download(texture, reinterpret_cast<guchar*>(&pixel), 4);
      g_object_unref(texture);
      gsk_renderer_unrealize(renderer);
    }
    g_object_unref(renderer);
    gsk_render_node_unref(node);
  }
  g_object_unref(paintable);
  return pixel & 0xFFFFFF;
}

GtkWidget* CloseButton(GtkWidget* root) {
  for (GtkWidget* child = gtk_widget_get_first_child(root); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_BUTTON(child) && gtk_widget_has_css_class(child, "close")) return child;
    if (GtkWidget* found = CloseButton(child)) return found;
  }
  return nullptr;
}

std::string RoleName(GtkAccessibleRole role) {
  switch (role) {
    case GTK_ACCESSIBLE_ROLE_LABEL:
      return "label";
    case GTK_ACCESSIBLE_ROLE_TEXT_BOX:
      return "entry";
    case GTK_ACCESSIBLE_ROLE_BUTTON:
      return "button";
    case GTK_ACCESSIBLE_ROLE_IMG:
      return "graphic";
    default:
      return "role " + std::to_string(role);
  }
}

class TGtkRealisation : public conformance::TRealisation {
 public:
  ~TGtkRealisation() override {
    if (watch_) g_signal_handler_disconnect(gtk_window_get_toplevels(), watch_);
  }

  std::string Name() const override { return OnWayland() ? "wayland" : "gtk"; }

  void ShowForm(TConformanceForm& form) override {
    ForgetBoxes();
    boxes_.clear();
    other_.reset();
    if (!watch_) {
      watch_ = g_signal_connect(gtk_window_get_toplevels(), "items-changed",
                                G_CALLBACK(&TGtkRealisation::WindowsChanged), this);
    }
    form.Show();
    FocusWindow(GTK_WINDOW(WidgetOf(form)));
  }

  void Send(TConformanceForm& form, const conformance::TStep& step) override {
    GtkWindow* window = GTK_WINDOW(WidgetOf(form));
    switch (step.act) {
      case TAct::Type:
        TypeText(step.text);
        break;
      case TAct::Enter:
        PressKey("Return");
        break;
      case TAct::Space:
        PressKey("space");
        break;
      case TAct::SpaceDown:
        HoldKey("space");
        break;
      case TAct::SpaceUp:
        ReleaseKey("space");
        break;
      case TAct::Tab:
        PressKey("Tab");
        break;
      case TAct::ShiftTab:
        PressKey("Tab", "shift");
        break;
      case TAct::CloseBox:
        PressCloseBox(window);
        break;
      case TAct::LeaveWindow:
        other_ = std::make_unique<TForm>(nullptr);
        ReadForm(*other_, "TForm Other { Left = 450 Top = 100 Width = 200 Height = 100 }");
        Application->Realise(*other_);
        other_->Show();
        FocusWindow(GTK_WINDOW(WidgetOf(*other_)));
        break;
      case TAct::ReturnWindow:
        FocusWindow(window);
        break;
      case TAct::CloseErrorBox:
        boxes_.insert(boxes_.end(), seen_.begin(), seen_.end());
        seen_.clear();
        // What the window manager does once the box is gone; X11 here has none.
        FocusWindow(window);
        break;
      default:
        FAIL() << "not a report";
    }
    PumpUntilIdle();
  }

  void Settle() override { PumpUntilIdle(); }

  std::string Read(TConformanceForm& form, TRead read, const std::string& control,
                   const std::string& expected) override {
    GtkWidget* widget =
        control.empty() ? nullptr : WidgetOf(conformance::ControlNamed(form, control));
    if (!control.empty() && !widget) return "(no widget)";
    switch (read) {
      case TRead::Text:
        if (GTK_IS_WINDOW(widget)) {
          const char* title = gtk_window_get_title(GTK_WINDOW(widget));
          return okno::Utf8ToCp1250(title ? title : "");
        }
        return WidgetText(widget);
      case TRead::Enabled:
        return gtk_widget_is_sensitive(widget) ? "yes" : "no";
      case TRead::Visible:
        return gtk_widget_get_mapped(widget) ? "yes" : "no";
      case TRead::Focus: {
        GtkWindow* window = GTK_WINDOW(WidgetOf(form));
        // The headless compositor never marks a window active, though its
        // keyboard goes there.
        if (!OnWayland() && !gtk_window_is_active(window)) return "(window not active)";
        GtkWidget* focus = FocusedWidget(window);
        for (TControl* c : form.Controls()) {
          if (focus && WidgetOf(*c) == focus) return c->Name();
        }
        return focus ? std::string("(") + G_OBJECT_TYPE_NAME(focus) + ")" : "(none)";
      }
      case TRead::Bounds: {
        auto* peer = dynamic_cast<okno::gtk::TFormPeer*>(form.Peer());
        const graphene_rect_t r = Bounds(widget, GTK_WIDGET(peer->Fixed()));
        return std::to_string(static_cast<int>(r.origin.x)) + "," +
               std::to_string(static_cast<int>(r.origin.y)) + "," +
               std::to_string(static_cast<int>(r.size.width)) + "," +
               std::to_string(static_cast<int>(r.size.height));
      }
      case TRead::Role:
        return RoleName(gtk_accessible_get_accessible_role(GTK_ACCESSIBLE(widget)));
      case TRead::Name: {
        // GTK reads an accessible name back only by comparing it.
        char* mismatch = gtk_test_accessible_check_property(GTK_ACCESSIBLE(widget),
                                                            GTK_ACCESSIBLE_PROPERTY_LABEL,
                                                            okno::Cp1250ToUtf8(expected).c_str());
        if (!mismatch) return expected;
        const std::string said = mismatch;
        g_free(mismatch);
        return said;
      }
      case TRead::Picture:
        return MiddlePixel(widget) == picturecases::kBlue ? "shown" : "empty";
      case TRead::ErrorBox:
        return conformance::Join(boxes_);
      default:
        return "(unknown read)";
    }
  }

  // Boxes no case closed are faults of the case before.
  void ForgetBoxes() {
    for (const std::string& box : seen_) ADD_FAILURE() << "an error box no case expected: " << box;
    seen_.clear();
  }

 private:
  // The window LeaveWindow brings to the front.
  std::unique_ptr<TForm> other_;
  // The error box runs a main loop of its own until its OK is pressed, so
  // the test's input helpers, which wait on the loop, cannot reach it from
  // outside: once a window comes, a timer inside that loop waits for the box
  // to show, notes its text and presses OK.
  static void WindowsChanged(GListModel*, guint, guint, guint added, gpointer self) {
    if (added) g_timeout_add(20, &TGtkRealisation::PressOk, self);
  }

  static gboolean PressOk(gpointer self) {
    GListModel* windows = gtk_window_get_toplevels();
    bool waiting = false;
    for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
      auto* window = GTK_WIDGET(g_list_model_get_item(windows, i));
      if (gtk_widget_has_css_class(window, "okno-error-box")) {
        GtkWidget* ok = nullptr;
        std::vector<std::string> texts;
        BoxParts(gtk_window_get_child(GTK_WINDOW(window)), texts, ok);
        if (!gtk_widget_get_mapped(window) || !ok) {
          waiting = true;
        } else {
          auto& seen = static_cast<TGtkRealisation*>(self)->seen_;
          seen.insert(seen.end(), texts.begin(), texts.end());
          gtk_widget_activate(ok);
        }
      }
      g_object_unref(window);
    }
    return waiting ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
  }

  // The texts and the button of a box's content, below its title bar.
  static void BoxParts(GtkWidget* root, std::vector<std::string>& texts, GtkWidget*& button) {
    for (GtkWidget* child = root ? gtk_widget_get_first_child(root) : nullptr; child;
         child = gtk_widget_get_next_sibling(child)) {
      if (GTK_IS_BUTTON(child)) {
        button = child;
      } else if (GTK_IS_LABEL(child)) {
        texts.push_back(WidgetText(child));
      } else {
        BoxParts(child, texts, button);
      }
    }
  }

  gulong watch_ = 0;
  std::vector<std::string> seen_, boxes_;

  // On X11 the close button of the window's header bar, clicked; the
  // headless compositor has no pointer, and closes the window as its own
  // title bar would.
  static void PressCloseBox(GtkWindow* window) {
    if (OnWayland()) {
      const std::string command = "swaymsg -q '[pid=" + std::to_string(getpid()) + " title=\"" +
                                  gtk_window_get_title(window) + "\"] kill'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      PumpUntilIdle();
      return;
    }
    GtkWidget* close = CloseButton(GTK_WIDGET(window));
    ASSERT_NE(close, nullptr) << "the header bar has no close button";
    ClickWidget(close);
  }
};

TEST(TConformanceTest, EveryCase) {
  if (!Application->HasPlatform()) {
    Application->SetPlatform(std::make_unique<okno::gtk::TGtkPlatform>());
  }
  Application->Initialize();
  // The cursor's blink and the theme's animations keep the frame clock ticking,
  // so the main loop would never be idle for long.
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, "gtk-enable-animations",
               FALSE, nullptr);
  TGtkRealisation realisation;
  conformance::RunCases(realisation);
  realisation.ForgetBoxes();
  PumpUntilIdle();
}

}  // namespace
