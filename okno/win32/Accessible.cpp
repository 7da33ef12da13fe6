#include "okno/win32/Accessible.h"

// The interface identifiers are defined here, not imported from a library.
#include <initguid.h>
// Included after initguid.h on purpose: that order defines the identifiers.
#include <oleacc.h>

#include <new>
#include <string>
#include <vector>

#include "okno/core/ExtCtrls.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

namespace {

// oleacc, oleaut32 and ole32, bound at run time: the executable's imports
// stay those every Windows has, and a start without a reader loads nothing.
// Loaded once per process and kept to its end, since the objects handed out
// to readers live in them.
class TAccessibilityLibraries {
 public:
  using CreateStdFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
  using LresultFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  using AllocStringFn = BSTR(WINAPI*)(const OLECHAR*);
  using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
  using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, void**);

  static TAccessibilityLibraries& Get() {
    static TAccessibilityLibraries libraries;
    return libraries;
  }

  bool Ready() const { return createStd && lresultFromObject && allocString; }

  CreateStdFn createStd = nullptr;
  LresultFn lresultFromObject = nullptr;
  AllocStringFn allocString = nullptr;

  // The annotation service, made on first use; null where the system has none.
  IAccPropServices* Annotations() {
    if (!annotationsTried_) {
      annotationsTried_ = true;
      if (coCreateInstance) {
        void* service = nullptr;
        if (SUCCEEDED(coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IAccPropServices, &service))) {
          annotations_ = static_cast<IAccPropServices*>(service);
        }
      }
    }
    return annotations_;
  }
  // The service is there but does not annotate (wine): stop asking it.
  void AnnotationsUnsupported() {
    if (annotations_) annotations_->Release();
    annotations_ = nullptr;
  }

 private:
  TAccessibilityLibraries() {
    const HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
    const HMODULE oleaut = LoadSystemLibrary("oleaut32.dll");
    const HMODULE ole = LoadSystemLibrary("ole32.dll");
    Bind(oleacc, "CreateStdAccessibleObject", createStd);
    Bind(oleacc, "LresultFromObject", lresultFromObject);
    Bind(oleaut, "SysAllocString", allocString);
    CoInitializeExFn coInitializeEx = nullptr;
    Bind(ole, "CoInitializeEx", coInitializeEx);
    Bind(ole, "CoCreateInstance", coCreateInstance);
    // The readers' calls come in through the message loop of this, the GUI
    // thread: a single-threaded apartment, kept for the process's life.
    // A thread already in another apartment keeps it.
    if (coInitializeEx) coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }

  // From the system folder only, never from beside the executable.
  static HMODULE LoadSystemLibrary(const char* name) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryA((std::string(folder, length) + "\\" + name).c_str());
  }

  template <class F>
  static void Bind(HMODULE module, const char* name, F& function) {
    // Through void (*)(): the one function pointer type any other converts to quietly.
    function = module
                   ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
                   : nullptr;
  }

  CoCreateInstanceFn coCreateInstance = nullptr;
  IAccPropServices* annotations_ = nullptr;
  bool annotationsTried_ = false;
};

// A zero-terminated UTF-16 copy. A vector, not std::wstring: the library uses
// no std::wstring, whose instantiation would come into the executable whole.
std::vector<wchar_t> Wide(const std::string& text) {
  std::vector<wchar_t> wide(1, L'\0');
  if (text.empty()) return wide;
  const int length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return wide;
  wide.assign(static_cast<size_t>(length) + 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_EMPTY || (child.vt == VT_I4 && child.lVal == CHILDID_SELF);
}

// The control whose window this is, found through the window itself; null
// once the window is gone (a reader may hold the object longer).
const TControl* ControlOf(HWND window) {
  auto* peer = dynamic_cast<TWindowPeer*>(TWindow::FromHandle(window));
  return peer ? &peer->Control() : nullptr;
}

// The system's object for a window, with name, description and role taken
// from the control where it has its own; every other question goes to the
// system's object unchanged.
class TAccessibleObject final : public IAccessible, public IOleWindow {
 public:
  // Takes over the reference to standard.
  TAccessibleObject(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
  TAccessibleObject(const TAccessibleObject&) = delete;
  TAccessibleObject& operator=(const TAccessibleObject&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
    } else if (iid == IID_IOleWindow) {
      *object = static_cast<IOleWindow*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: late-bound callers reach this object's methods too, through
  // the system's description of the interface.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    ITypeInfo* info = nullptr;
    if (FAILED(standard_->GetTypeInfo(0, locale, &info)) || !info) {
      return standard_->Invoke(id, iid, locale, flags, params, result, exception, badArgument);
    }
    const HRESULT hr = info->Invoke(static_cast<IAccessible*>(this), id, flags, params, result,
                                    exception, badArgument);
    info->Release();
    return hr;
  }

  // IAccessible: the three answers of our own.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return OwnText(
        child, name, [](const TControl& control) { return control.SpokenName(); },
        [&] { return standard_->get_accName(child, name); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return OwnText(
        child, description, [](const TControl& control) { return control.AccessibleDescription(); },
        [&] { return standard_->get_accDescription(child, description); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    bool graphic = false;
    const HRESULT hr = Guarded([&] {
      const TControl* control = IsSelf(child) ? ControlOf(window_) : nullptr;
      graphic = control && control->AccessibleRole() == TAccessibleRole::Graphic;
    });
    if (FAILED(hr)) return hr;
    if (!graphic) return standard_->get_accRole(child, role);
    ClearVariant(*role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_GRAPHIC;
    return S_OK;
  }

  // IAccessible: the rest as the system answers it.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

  // IOleWindow: how a reader finds the window behind the object.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  ~TAccessibleObject() { standard_->Release(); }

  // The one catch boundary of the calls readers make: they come from another
  // process, where nobody could show our error, so a failure is only E_FAIL.
  template <class F>
  static HRESULT Guarded(F f) noexcept {
    try {
      f();
      return S_OK;
    } catch (...) {
      return E_FAIL;
    }
  }

  // VariantInit without importing it.
  static void ClearVariant(VARIANT& v) {
    v = VARIANT{};
    v.vt = VT_EMPTY;
  }

  template <class Text, class Fallback>
  HRESULT OwnText(const VARIANT& child, BSTR* out, Text text, Fallback fallback) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::vector<wchar_t> own;
    const HRESULT hr = Guarded([&] {
      const TControl* control = IsSelf(child) ? ControlOf(window_) : nullptr;
      if (control) own = Wide(text(*control));
    });
    if (FAILED(hr)) return hr;
    if (own.size() <= 1) return fallback();
    *out = TAccessibilityLibraries::Get().allocString(own.data());
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG references_ = 1;
  HWND window_;
  IAccessible* standard_;
};

void Annotate(IAccPropServices& service, HWND window, const MSAAPROPID& property,
              const std::string& text, bool& unsupported) {
  const DWORD object = static_cast<DWORD>(OBJID_CLIENT);
  const HRESULT hr =
      text.empty()
          ? service.ClearHwndProps(window, object, CHILDID_SELF, &property, 1)
          : service.SetHwndPropStr(window, object, CHILDID_SELF, property, Wide(text).data());
  if (hr == E_NOTIMPL) unsupported = true;
}

}  // namespace

LRESULT AccessibleObjectFor(HWND window, WPARAM wParam) {
  TAccessibilityLibraries& libraries = TAccessibilityLibraries::Get();
  if (!libraries.Ready()) return 0;
  void* standard = nullptr;
  if (FAILED(libraries.createStd(window, OBJID_CLIENT, IID_IAccessible, &standard)) || !standard) {
    return 0;
  }
  auto* object = new (std::nothrow) TAccessibleObject(window, static_cast<IAccessible*>(standard));
  if (!object) {
    static_cast<IAccessible*>(standard)->Release();
    return 0;
  }
  const LRESULT result =
      libraries.lresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
  object->Release();  // the reader's reference is the one the result carries
  // A failure comes back as a negative HRESULT: let the default answer instead.
  return result < 0 ? 0 : result;
}

void AnnotateAccessibleTexts(HWND window, const TControl& control) {
  TAccessibilityLibraries& libraries = TAccessibilityLibraries::Get();
  IAccPropServices* service = libraries.Annotations();
  if (!service) return;
  bool unsupported = false;
  Annotate(*service, window, PROPID_ACC_NAME, control.AccessibleName(), unsupported);
  Annotate(*service, window, PROPID_ACC_DESCRIPTION, control.AccessibleDescription(), unsupported);
  if (unsupported) libraries.AnnotationsUnsupported();
}

void NotifyAccessibleChange(HWND window, TChange what) {
  if (what == TChange::AccessibleName) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
  } else if (what == TChange::AccessibleDescription) {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
  }
}

}  // namespace okno::win32
