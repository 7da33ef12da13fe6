// Times start-up of X11 programs from outside: starts each program, waits
// for the X server to report its window titled TITLE as mapped, then for the
// program's first drawing into that window, and stops it. Both come as
// events from the X server (MapNotify, DAMAGE), so nothing is polled; the
// clock is CLOCK_MONOTONIC, read when the event arrives. Mapping paints the
// window's plain background, which is damage too: a drawing counts once the
// window holds more than one colour. Programs alternate run by run; prints
// the median of each, to map and to first drawing, and the ratio of the
// first drawings.
//   GtkStartupTimer RUNS PROGRAM1 TITLE1 PROGRAM2 TITLE2
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

typedef struct {
  double map_ms, drawn_ms;
} Timing;

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int HasTitle(Display* dpy, Window w, const char* title) {
  Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  Atom net_name = XInternAtom(dpy, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long n, left;
  unsigned char* data = NULL;
  int same = 0;
  if (XGetWindowProperty(dpy, w, net_name, 0, 256, False, utf8, &type, &format, &n, &left, &data) ==
          Success &&
      data) {
    same = strcmp((const char*)data, title) == 0;
    XFree(data);
  }
  return same;
}

// Whether the window shows anything but one plain colour.
static int HasContent(Display* dpy, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) return 0;
  XImage* image = XGetImage(dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long first = XGetPixel(image, 0, 0);
  int varied = 0;
  for (int y = 0; y < a.height && !varied; ++y)
    for (int x = 0; x < a.width && !varied; ++x) varied = XGetPixel(image, x, y) != first;
  XDestroyImage(image);
  return varied;
}

// Waits for the next X event, at most until the deadline; 0 when none came.
static int NextEvent(Display* dpy, XEvent* ev, double deadline) {
  while (!XPending(dpy)) {
    double left = deadline - Now();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, (int)left + 1);
  }
  XNextEvent(dpy, ev);
  return 1;
}

static Timing TimeOne(Display* dpy, int damage_event, const char* program, const char* title) {
  Window root = DefaultRootWindow(dpy);
  Timing t = {-1, -1};
  XSync(dpy, True);  // forget events of earlier runs
  char* argv[] = {(char*)program, NULL};
  pid_t pid;
  double start = Now();
  if (posix_spawn(&pid, program, NULL, NULL, argv, environ) != 0) {
    fprintf(stderr, "cannot start %s\n", program);
    exit(1);
  }
  Window top = None;
  double deadline = start + 30000;
  XEvent ev;
  while (t.drawn_ms < 0 && NextEvent(dpy, &ev, deadline)) {
    if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
      // Watched from its creation on, so that no drawing is missed.
      XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (ev.type == MapNotify && ev.xmap.event == root && top == None &&
               HasTitle(dpy, ev.xmap.window, title)) {
      top = ev.xmap.window;
      t.map_ms = Now() - start;
    } else if (ev.type == damage_event + XDamageNotify) {
      XDamageNotifyEvent* d = (XDamageNotifyEvent*)&ev;
      XDamageSubtract(dpy, d->damage, None, None);
      if (top != None && d->drawable == top && HasContent(dpy, top)) t.drawn_ms = Now() - start;
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  if (t.drawn_ms < 0) {
    fprintf(stderr, "%s: no window titled '%s' drawn within 30 s\n", program, title);
    exit(1);
  }
  return t;
}

static int Compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double Median(double* v, int n) {
  qsort(v, n, sizeof *v, Compare);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A window that is gone before it could be watched is of no interest.
static int IgnoreError(Display* dpy, XErrorEvent* e) {
  (void)dpy;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s RUNS PROGRAM1 TITLE1 PROGRAM2 TITLE2\n", argv[0]);
    return 2;
  }
  int runs = atoi(argv[1]);
  Display* dpy = XOpenDisplay(NULL);
  int damage_event, damage_error;
  if (!dpy || !XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    fprintf(stderr, "no X display with the DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  double *map[2], *drawn[2];
  for (int p = 0; p < 2; ++p) {
    map[p] = calloc(runs, sizeof(double));
    drawn[p] = calloc(runs, sizeof(double));
  }
  // One run of each first, not counted: it fills the caches and starts the
  // session's accessibility bus.
  for (int p = 0; p < 2; ++p) TimeOne(dpy, damage_event, argv[2 + 2 * p], argv[3 + 2 * p]);
  for (int i = 0; i < runs; ++i) {
    for (int k = 0; k < 2; ++k) {
      int p = (i + k) % 2;  // alternate which goes first
      Timing t = TimeOne(dpy, damage_event, argv[2 + 2 * p], argv[3 + 2 * p]);
      map[p][i] = t.map_ms;
      drawn[p][i] = t.drawn_ms;
      struct timespec pause = {0, 100 * 1000 * 1000};
      nanosleep(&pause, NULL);
    }
  }
  double m[2], d[2];
  for (int p = 0; p < 2; ++p) {
    m[p] = Median(map[p], runs);
    d[p] = Median(drawn[p], runs);
    printf("%-12s mapped %7.1f ms, first drawn %7.1f ms (median of %d)\n", argv[3 + 2 * p], m[p],
           d[p], runs);
  }
  printf("ratio (first drawn) %.2f\n", d[0] / d[1]);
  XCloseDisplay(dpy);
  return 0;
}
