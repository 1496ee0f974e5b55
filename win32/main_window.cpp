// The main window: its class, its creation, and the procedure that dispatches its messages.
#include "win32/main_window.h"

#include "game/game_state.h"
#include "game/run.h"
#include "game/layout.h"
#include "resources/resource.h"
#include "win32/accessible.h"
#include "win32/game_window.h"
#include "win32/input.h"
#include "win32/instance.h"
#include "win32/skin.h"
#include "win32/window_ops.h"

namespace {

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  PaintWindow(dc);
  EndPaint(window, &ps);
}

// Logging off or shutting down ends the process without the message loop's end, so the
// table is saved here, once.
void OnEndSession(bool ending) {
  if (ending) SaveTableForSessionEnd([] { SaveTable(); });
}

// The pointer's client position, each coordinate taken as an unsigned 16-bit number. The
// usual crackers (GET_X_LPARAM) sign-extend instead; unsigned, a point left of or above the
// window while the mouse is captured reads as a large number, which hits neither a button nor
// the board. The input functions take the window's pixels, and give the game the skin's.
int PointerX(LPARAM lParam) { return LOWORD(lParam); }
int PointerY(LPARAM lParam) { return HIWORD(lParam); }

// The window's size for the skin enlarged `scale` times.
int WindowWidth(int scale) { return scale * kWindowWidth; }
int WindowHeight(int scale) { return scale * kWindowHeight; }

// The monitor the window is on has a new DPI (it was moved, or the monitor's setting was
// changed): the skin takes the factor for it, and the window its size, at the place the
// system suggests, drawn afresh; the pointer takes the arrows of that size at the next move.
void OnDpiChanged(HWND window, int dpi, const RECT& suggested) {
  const int scale = SkinScaleForDpi(dpi);
  if (scale == skinScale) return;
  SetSkinScale(scale);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, WindowWidth(scale),
               WindowHeight(scale), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LoadSkin();
      return 0;
    case WM_DESTROY:
      FreeSkin();
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_TIMER:
      TimerFired(AsGameWindow(window));
      return 0;
    case WM_SETCURSOR:
      // Over the client area the window chooses the shape itself and answers TRUE, so that
      // the system does not put the class's arrow back; elsewhere (the edges of a dialog
      // that overlaps it, say) the system chooses.
      if (LOWORD(lParam) != HTCLIENT) break;
      OnSetCursor(window);
      return TRUE;
    case WM_KEYDOWN:
      OnKeyDown(window, wParam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(window, PointerX(lParam), PointerY(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      return OnLButtonDown(window, PointerX(lParam), PointerY(lParam)) ? 1 : 0;
    case WM_LBUTTONUP:
      OnLButtonUp(window);
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged(window, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_ENDSESSION:
      OnEndSession(wParam != FALSE);
      return 0;
    case WM_GETOBJECT:
      return OnGetObject(window, wParam, lParam);
    case kPressNodeMessage:
      OnPressNode(window, wParam);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateMainWindow() {
  UseWindowsFrontEnd();
  LoadStringA(hInstance, IDS_CLASS_NAME, className, kClassNameSize);

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  // The window never changes size, so these never cause a repaint; the class has always been
  // registered with them, and they cost nothing.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_ZELVO));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = className;
  RegisterClassExA(&wc);

  // The skin's factor for the screen's DPI, and the window that many times its size.
  SetSkinScale(SkinScaleForDpi(ScreenDpi()));
  const int width = WindowWidth(skinScale), height = WindowHeight(skinScale);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  HWND window = CreateWindowExA(0, className, kGameTitle, WS_POPUP | WS_CLIPSIBLINGS | WS_SYSMENU,
                                (desktop.right - width) / 2, (desktop.bottom - height) / 2, width,
                                height, nullptr, nullptr, hInstance, nullptr);
  // A system that knows each monitor's DPI may have placed it on one of another DPI.
  const int dpi = window ? WindowDpi(window) : 0;
  if (dpi && SkinScaleForDpi(dpi) != skinScale) {
    SetSkinScale(SkinScaleForDpi(dpi));
    SetWindowPos(window, nullptr, (desktop.right - WindowWidth(skinScale)) / 2,
                 (desktop.bottom - WindowHeight(skinScale)) / 2, WindowWidth(skinScale),
                 WindowHeight(skinScale), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window;
}
