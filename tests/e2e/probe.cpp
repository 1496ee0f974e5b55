// The end-to-end tests' eyes on the Windows side: what X cannot tell about Zelvo's windows.
// Run under Wine in the game's prefix, it prints one JSON object per line and exits.
//
//   zelvo_probe windows          every top-level window: handle, process and its image,
//                                class, title, window and client rectangles, state, owner
//   zelvo_probe controls HWND    a dialog's controls: id, class, text, rectangle, style,
//                                and which one has the keyboard focus
//   zelvo_probe post HWND[,HWND...] MSG
//                                posts a message (decimal or 0x hex) with zero parameters to
//                                each window in turn, as close to the same moment as it can
//   zelvo_probe hold FILE MARK   opens FILE with no sharing at all, as another program might,
//                                creates the file MARK once it holds it, and lets go and exits
//                                when MARK is deleted
//   zelvo_probe accessible HWND  the window's accessible object as a screen reader gets it
//                                (oleacc's AccessibleObjectFromWindow, OBJID_CLIENT): its name,
//                                role and place, then each child's name, description, role,
//                                state, place and default action
//   zelvo_probe press HWND CHILD the default action of that child (accDoDefaultAction)
//
// Text is read as UTF-16 (WM_GETTEXT across processes), printed with \uXXXX escapes.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Json(const wchar_t* text) {
  std::string out = "\"";
  for (const wchar_t* p = text; *p; ++p) {
    const unsigned c = static_cast<unsigned>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    }
  }
  return out + "\"";
}

std::string Handle(HWND window) {
  char text[24];
  std::snprintf(text, sizeof text, "\"0x%lx\"",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

std::string Rect(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
  return text;
}

// A top-level window's caption as the system keeps it: no message is sent.
std::wstring Caption(HWND window) {
  wchar_t text[1024] = L"";
  InternalGetWindowText(window, text, sizeof text / sizeof text[0]);
  return text;
}

// A control's text, asked of the control itself (an edit control keeps its own).
std::wstring WindowText(HWND window) {
  wchar_t text[2048] = L"";
  DWORD_PTR copied = 0;
  // A hung or dying window must not hang the probe.
  SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0],
                      reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &copied);
  text[sizeof text / sizeof text[0] - 1] = 0;
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring ImageOf(DWORD pid) {
  wchar_t path[MAX_PATH * 2] = L"";
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process) {
    DWORD size = MAX_PATH * 2;
    if (!QueryFullProcessImageNameW(process, 0, path, &size)) path[0] = 0;
    CloseHandle(process);
  }
  return path;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  RECT frame, client;
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x, origin.y);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  std::printf(
      "{\"hwnd\": %s, \"pid\": %lu, \"image\": %s, \"class\": %s, \"title\": %s, \"rect\": %s, "
      "\"client\": %s, \"style\": %ld, \"exstyle\": %ld, \"visible\": %s, \"iconic\": %s, "
      "\"owner\": %s, \"foreground\": %s}\n",
      Handle(window).c_str(), static_cast<unsigned long>(pid), Json(ImageOf(pid).c_str()).c_str(),
      Json(ClassOf(window).c_str()).c_str(), Json(Caption(window).c_str()).c_str(),
      Rect(frame).c_str(), Rect(client).c_str(), static_cast<long>(style),
      static_cast<long>(exStyle), IsWindowVisible(window) ? "true" : "false",
      IsIconic(window) ? "true" : "false", Handle(GetWindow(window, GW_OWNER)).c_str(),
      GetForegroundWindow() == window ? "true" : "false");
  return TRUE;
}

struct ControlsContext {
  HWND focus;
};

BOOL CALLBACK PrintControl(HWND control, LPARAM param) {
  const ControlsContext* context = reinterpret_cast<const ControlsContext*>(param);
  RECT r;
  GetWindowRect(control, &r);
  std::printf(
      "{\"hwnd\": %s, \"id\": %d, \"class\": %s, \"text\": %s, \"rect\": %s, \"style\": %ld, "
      "\"visible\": %s, \"focus\": %s}\n",
      Handle(control).c_str(), GetDlgCtrlID(control), Json(ClassOf(control).c_str()).c_str(),
      Json(WindowText(control).c_str()).c_str(), Rect(r).c_str(),
      static_cast<long>(GetWindowLongW(control, GWL_STYLE)),
      IsWindowVisible(control) ? "true" : "false", control == context->focus ? "true" : "false");
  return TRUE;
}

HWND ParseHandle(const char* text) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(text, nullptr, 0)));
}

int Usage() {
  std::fprintf(stderr,
               "usage: zelvo_probe windows | controls HWND | post HWND[,HWND...] MSG | hold FILE "
               "MARK | accessible HWND | press HWND CHILD\n");
  return 2;
}

// A BSTR's text as JSON, freed; null for none.
std::string TakeJson(BSTR text) {
  if (!text) return "null";
  std::string out = Json(text);
  SysFreeString(text);
  return out;
}

std::string AccessibleRecord(IAccessible* object, LONG child) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR name = nullptr, description = nullptr, action = nullptr;
  object->get_accName(id, &name);
  object->get_accDescription(id, &description);
  object->get_accDefaultAction(id, &action);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  object->get_accRole(id, &role);
  object->get_accState(id, &state);
  LONG x = 0, y = 0, w = 0, h = 0;
  object->accLocation(&x, &y, &w, &h, id);
  char numbers[160];
  std::snprintf(numbers, sizeof numbers,
                "\"role\": %ld, \"state\": %ld, \"location\": [%ld, %ld, %ld, %ld]",
                role.vt == VT_I4 ? static_cast<long>(role.lVal) : -1L,
                state.vt == VT_I4 ? static_cast<long>(state.lVal) : -1L, static_cast<long>(x),
                static_cast<long>(y), static_cast<long>(w), static_cast<long>(h));
  return "{\"child\": " + std::to_string(child) + ", \"name\": " + TakeJson(name) +
         ", \"description\": " + TakeJson(description) + ", \"action\": " + TakeJson(action) +
         ", " + numbers + "}";
}

IAccessible* AccessibleOf(HWND window) {
  IAccessible* object = nullptr;
  const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&object));
  if (FAILED(hr) || !object) {
    std::fprintf(stderr, "AccessibleObjectFromWindow failed: 0x%08lx\n",
                 static_cast<unsigned long>(hr));
    return nullptr;
  }
  return object;
}

int PrintAccessible(HWND window) {
  IAccessible* object = AccessibleOf(window);
  if (!object) return 1;
  std::printf("%s\n", AccessibleRecord(object, CHILDID_SELF).c_str());
  LONG count = 0;
  object->get_accChildCount(&count);
  for (LONG child = 1; child <= count; ++child)
    std::printf("%s\n", AccessibleRecord(object, child).c_str());
  object->Release();
  return 0;
}

int Press(HWND window, LONG child) {
  IAccessible* object = AccessibleOf(window);
  if (!object) return 1;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  const HRESULT hr = object->accDoDefaultAction(id);
  object->Release();
  if (FAILED(hr)) {
    std::fprintf(stderr, "accDoDefaultAction failed: 0x%08lx\n", static_cast<unsigned long>(hr));
    return 1;
  }
  return 0;
}

int Post(const char* handles, UINT message) {
  HWND windows[16];
  int count = 0;
  for (const char* p = handles; *p && count < 16;) {
    char* end = nullptr;
    windows[count++] = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(p, &end, 0)));
    p = *end == ',' ? end + 1 : end;
  }
  for (int i = 0; i < count; ++i) {
    if (!PostMessageW(windows[i], message, 0, 0)) {
      std::fprintf(stderr, "PostMessage failed: %lu\n", static_cast<unsigned long>(GetLastError()));
      return 1;
    }
  }
  return 0;
}

int Hold(const char* path, const char* mark) {
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "cannot hold %s: %lu\n", path, static_cast<unsigned long>(GetLastError()));
    return 1;
  }
  HANDLE marker =
      CreateFileA(mark, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return 1;
  }
  CloseHandle(marker);
  while (GetFileAttributesA(mark) != INVALID_FILE_ATTRIBUTES) Sleep(50);
  CloseHandle(file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "windows" && argc == 2) {
    EnumWindows(PrintWindow, 0);
  } else if (command == "controls" && argc == 3) {
    HWND dialog = ParseHandle(argv[2]);
    if (!IsWindow(dialog)) {
      std::fprintf(stderr, "no window %s\n", argv[2]);
      return 1;
    }
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    ControlsContext context = {info.hwndFocus};
    EnumChildWindows(dialog, PrintControl, reinterpret_cast<LPARAM>(&context));
  } else if (command == "post" && argc == 4) {
    if (Post(argv[2], static_cast<UINT>(std::strtoul(argv[3], nullptr, 0))) != 0) return 1;
  } else if (command == "hold" && argc == 4) {
    return Hold(argv[2], argv[3]);
  } else if (command == "accessible" && argc == 3) {
    CoInitialize(nullptr);
    const int status = PrintAccessible(ParseHandle(argv[2]));
    std::fflush(stdout);
    return status;
  } else if (command == "press" && argc == 4) {
    CoInitialize(nullptr);
    return Press(ParseHandle(argv[2]), std::strtol(argv[3], nullptr, 0));
  } else {
    return Usage();
  }
  std::fflush(stdout);
  return 0;
}
