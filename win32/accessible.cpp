// The main window as screen readers see it: an IAccessible of its own, handed out for
// WM_GETOBJECT, whose children are the nodes of the game's description (game/accessibility.h):
// the five buttons, the timer, the board and its sixteen cells, and a status line that says
// what the game announces. Windows' readers read it through UI Automation's proxy for MSAA.
//
// Nothing of it runs for a player who has no reader: oleacc, OLE and their calls are reached
// at run time, when the first WM_GETOBJECT comes, and the window tells of its changes
// (NotifyWinEvent) only from then on; so a pointer player's calls and messages are as ever,
// and the program starts on every Windows from XP on.
#include "win32/accessible.h"

#include <oleacc.h>

#include "game/accessibility.h"
#include "game/input.h"
#include "game/layout.h"
#include "game/texts.h"
#include "win32/game_window.h"
#include "win32/input.h"
#include "win32/skin.h"

namespace {

// The interfaces' identities, written here so that no import library of OLE is linked.
constexpr IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF,
                                {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// What is reached at run time, once a reader asks.
using LresultFromObjectCall = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AccessibleObjectFromWindowCall = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
using SysAllocStringCall = BSTR(WINAPI*)(const OLECHAR*);
using CoInitializeCall = HRESULT(WINAPI*)(LPVOID);
struct Reached {
  bool tried = false;
  LresultFromObjectCall lresultFromObject = nullptr;
  AccessibleObjectFromWindowCall accessibleObjectFromWindow = nullptr;
  SysAllocStringCall sysAllocString = nullptr;
};
Reached reached;

template <typename Call>
Call Look(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

bool Reach() {
  if (reached.tried) return reached.lresultFromObject && reached.sysAllocString;
  reached.tried = true;
  // The window's thread joins OLE's single-threaded apartment, so that the object can be
  // handed to another process and called back through the message loop.
  if (auto coInitialize = Look<CoInitializeCall>(LoadLibraryA("ole32.dll"), "CoInitialize"))
    coInitialize(nullptr);
  HMODULE oleacc = LoadLibraryA("oleacc.dll");
  reached.lresultFromObject = Look<LresultFromObjectCall>(oleacc, "LresultFromObject");
  reached.accessibleObjectFromWindow =
      Look<AccessibleObjectFromWindowCall>(oleacc, "AccessibleObjectFromWindow");
  reached.sysAllocString = Look<SysAllocStringCall>(LoadLibraryA("oleaut32.dll"), "SysAllocString");
  return reached.lresultFromObject && reached.sysAllocString;
}

// The child that says what the game announces, after the game's nodes; children are counted
// from 1 (CHILDID_SELF is the window itself).
constexpr LONG kAnnouncementChild = kAccessibleNodeCount + 1;
char announcement[kSaidTextSize];
// Whether a reader has asked for the object: the window tells of its changes from then on.
bool readerAsked = false;

BSTR Text(const char* text) {
  WCHAR wide[kSaidTextSize];
  int n = 0;
  for (; text[n] && n < kSaidTextSize - 1; ++n) wide[n] = static_cast<unsigned char>(text[n]);
  wide[n] = L'\0';
  return reached.sysAllocString(wide);
}

// The node of a child, or -1 for the window itself and for what is not one of its children.
int NodeOfChild(const VARIANT& child) {
  if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > kAccessibleNodeCount) return -1;
  return child.lVal - 1;
}
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
bool IsAnnouncement(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == kAnnouncementChild;
}
bool Known(const VARIANT& child) {
  return IsSelf(child) || IsAnnouncement(child) || NodeOfChild(child) != -1;
}

void SetChild(VARIANT* out, LONG child) {
  out->vt = VT_I4;
  out->lVal = child;
}

// What the game's node would do when pressed: a button and a cell have a press.
bool Pressable(int node) {
  const AccessibleRole role = DescribeAccessible(node).role;
  return role == AccessibleButton || role == AccessibleCell;
}

class WindowAccessible final : public IAccessible {
 public:
  // The main window it speaks for: the window a reader asked last.
  void Serve(HWND window) { window_ = window; }

  // --- IUnknown ---
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, kIidUnknown) || IsEqualIID(iid, kIidDispatch) ||
        IsEqualIID(iid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // One object for the run, never freed: counted for COM's sake only.
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&references_); }

  // --- IDispatch: not offered; readers call the object's methods directly ---
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // --- IAccessible ---
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!reached.accessibleObjectFromWindow) return S_FALSE;
    return reached.accessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW),
                                              kIidDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = kAnnouncementChild;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Every child is a simple element of this object.
    return Known(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (IsSelf(child)) *name = Text(kGameTitle);
    else if (IsAnnouncement(child)) *name = Text(announcement);
    else if (NodeOfChild(child) != -1) *name = Text(DescribeAccessible(NodeOfChild(child)).name);
    else return E_INVALIDARG;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Known(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!description) return E_POINTER;
    *description = nullptr;
    const int node = NodeOfChild(child);
    if (node == -1) return Known(child) ? S_FALSE : E_INVALIDARG;
    *description = Text(DescribeAccessible(node).description);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    LONG r = ROLE_SYSTEM_CLIENT;
    if (IsAnnouncement(child)) {
      r = ROLE_SYSTEM_STATUSBAR;
    } else if (NodeOfChild(child) != -1) {
      switch (DescribeAccessible(NodeOfChild(child)).role) {
        case AccessibleButton:
          r = ROLE_SYSTEM_PUSHBUTTON;
          break;
        case AccessibleTimer:
          r = ROLE_SYSTEM_STATICTEXT;
          break;
        case AccessibleGrid:
          r = ROLE_SYSTEM_TABLE;
          break;
        case AccessibleCell:
          r = ROLE_SYSTEM_CELL;
          break;
      }
    } else if (!IsSelf(child)) {
      return E_INVALIDARG;
    }
    SetChild(role, r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    if (!Known(child)) return E_INVALIDARG;
    LONG s = 0;
    if (!IsWindowVisible(window_) || IsIconic(window_)) s |= STATE_SYSTEM_INVISIBLE;
    const int node = NodeOfChild(child);
    if (node != -1) {
      const AccessibleNode n = DescribeAccessible(node);
      if (n.focusable) s |= STATE_SYSTEM_FOCUSABLE;
      if (n.focused && GetFocus() == window_) s |= STATE_SYSTEM_FOCUSED;
    } else if (IsSelf(child)) {
      s |= STATE_SYSTEM_FOCUSABLE;
      if (GetFocus() == window_) s |= STATE_SYSTEM_FOCUSED;
    } else {
      s |= STATE_SYSTEM_READONLY;
    }
    SetChild(state, s);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (help) *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    if (!keys) return E_POINTER;
    *keys = nullptr;
    const int node = NodeOfChild(child);
    if (node != -1 && DescribeAccessible(node).button == NewGameButton) {
      *keys = Text("F2");
      return S_OK;
    }
    return Known(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    focus->vt = VT_EMPTY;
    if (GetFocus() != window_) return S_FALSE;
    const int node = FocusedNode();
    SetChild(focus, node == -1 ? CHILDID_SELF : node + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection) selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    const int node = NodeOfChild(child);
    if (node == -1 || !Pressable(node)) return Known(child) ? S_FALSE : E_INVALIDARG;
    *action = Text(TXT_A11Y_PRESS);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    const int node = NodeOfChild(child);
    if (!(flags & SELFLAG_TAKEFOCUS) || node == -1) return Known(child) ? S_FALSE : E_INVALIDARG;
    ::SetFocus(window_);
    SetFocus(AsGameWindow(window_), node);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (!x || !y || !width || !height) return E_POINTER;
    if (!Known(child)) return E_INVALIDARG;
    const int node = NodeOfChild(child);
    Rect box = {0, 0, kWindowWidth, kWindowHeight};
    if (node != -1) box = DescribeAccessible(node).box;
    else if (IsAnnouncement(child)) box = {0, 0, 0, 0};
    POINT origin = {0, 0};
    ClientToScreen(window_, &origin);
    const int f = skinScale;
    *x = origin.x + f * box.left;
    *y = origin.y + f * box.top;
    *width = f * (box.right - box.left);
    *height = f * (box.bottom - box.top);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    if (!Known(start)) return E_INVALIDARG;
    LONG at = start.lVal, to = 0;
    if (IsSelf(start)) {
      if (direction == NAVDIR_FIRSTCHILD) to = 1;
      if (direction == NAVDIR_LASTCHILD) to = kAnnouncementChild;
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) {
      to = at < kAnnouncementChild ? at + 1 : 0;
    } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP ||
               direction == NAVDIR_LEFT) {
      to = at > 1 ? at - 1 : 0;
    }
    if (!to) return S_FALSE;
    SetChild(end, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    if (!child) return E_POINTER;
    child->vt = VT_EMPTY;
    POINT at = {x, y};
    ScreenToClient(window_, &at);
    const int f = skinScale;
    if (at.x < 0 || at.y < 0 || at.x >= f * kWindowWidth || at.y >= f * kWindowHeight)
      return S_FALSE;
    const int sx = at.x / f, sy = at.y / f;
    // The innermost node there: a cell before the board.
    LONG found = CHILDID_SELF;
    for (int node = 0; node < kAccessibleNodeCount; ++node) {
      const Rect b = DescribeAccessible(node).box;
      if (sx >= b.left && sx < b.right && sy >= b.top && sy < b.bottom) found = node + 1;
    }
    SetChild(child, found);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const int node = NodeOfChild(child);
    if (node == -1 || !Pressable(node)) return Known(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    // Pressed from the message loop, once the reader's call has returned: a dialog it opens
    // must not hold the reader's call.
    PostMessageA(window_, kPressNodeMessage, static_cast<WPARAM>(node), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  HWND window_ = nullptr;
  LONG references_ = 1;
};

WindowAccessible theObject;

void Tell(HWND window, DWORD event, LONG child) {
  if (readerAsked) NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

}  // namespace

LRESULT OnGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || !Reach())
    return DefWindowProcA(window, WM_GETOBJECT, wParam, lParam);
  readerAsked = true;
  theObject.Serve(window);
  return reached.lresultFromObject(kIidAccessible, wParam, &theObject);
}

void TellWindowsReaders(GameWindow* window, const SceneChange& change) {
  if (!readerAsked) return;
  int nodes[kAccessibleNodeCount];
  const int count = NodesChangedBy(change, nodes);
  for (int i = 0; i < count; ++i) {
    // The timer's text is read when asked: a reader is not told of it every second.
    if (nodes[i] != kAccessibleTimer) Tell(AsHwnd(window), EVENT_OBJECT_NAMECHANGE, nodes[i] + 1);
  }
  if (change.kind == FocusChange && change.to != -1)
    Tell(AsHwnd(window), EVENT_OBJECT_FOCUS, change.to + 1);
}

void AnnounceToWindowsReaders(GameWindow* window, const char* text) {
  int n = 0;
  for (; text[n] && n < kSaidTextSize - 1; ++n) announcement[n] = text[n];
  announcement[n] = '\0';
  // The status line's new name, and for UI Automation's readers a live region's change.
  constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
  Tell(AsHwnd(window), EVENT_OBJECT_NAMECHANGE, kAnnouncementChild);
  Tell(AsHwnd(window), kLiveRegionChanged, kAnnouncementChild);
}

void OnPressNode(HWND window, WPARAM node) {
  if (node < static_cast<WPARAM>(kAccessibleNodeCount))
    RunAction(AsGameWindow(window), PressAccessible(AsGameWindow(window), static_cast<int>(node)));
}
