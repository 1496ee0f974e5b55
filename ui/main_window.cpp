// The main window: its class, its creation, and the procedure that dispatches its messages.
#include <windows.h>

#include "puzzle/game_state.h"
#include "resources/resource.h"
#include "scores/file_system.h"
#include "scores/score_path.h"
#include "scores/score_table.h"
#include "ui/app.h"
#include "ui/input.h"
#include "ui/layout.h"
#include "ui/skin.h"

HINSTANCE hInstance;
char scorePath[kScorePathSize];

namespace {

constexpr int kClassNameSize = 100;
char className[kClassNameSize];

// Whether the table was already saved for an ending session.
bool savedForSessionEnd = false;

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  PaintWindow(dc);
  EndPaint(window, &ps);
}

// Logging off or shutting down ends the process without the message loop's end, so the
// table is saved here, once.
void OnEndSession(bool ending) {
  if (!ending || savedForSessionEnd) return;
  scoreTable.Save(scorePath);
  savedForSessionEnd = true;
}

int PointerX(LPARAM lParam) { return LOWORD(lParam); }
int PointerY(LPARAM lParam) { return HIWORD(lParam); }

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
      Tick(window);
      return 0;
    case WM_SETCURSOR:
      // Over the client area the window chooses the shape itself; elsewhere the system does.
      if (LOWORD(lParam) != HTCLIENT) break;
      OnSetCursor(window);
      return 1;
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
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void FindScorePath() {
  char module[kScorePathSize];
  bool cut = false;
  // Without the executable's own path there is no folder to keep the times in.
  if (!ExecutablePath(module, sizeof module, &cut)) return;
  BuildScorePath(module, cut, scorePath);
}

void LoadScores() {
  if (scoreTable.Load(scorePath) == ScoreLoad::kUnreadable) scorePath[0] = '\0';
}

HWND CreateMainWindow(HINSTANCE instance) {
  LoadStringA(instance, IDS_CLASS_NAME, className, kClassNameSize);

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_ZELVO));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = className;
  RegisterClassExA(&wc);

  hInstance = instance;
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  return CreateWindowExA(0, className, "Zelvo", WS_POPUP | WS_CLIPSIBLINGS | WS_SYSMENU,
                         (desktop.right - kWindowWidth) / 2, (desktop.bottom - kWindowHeight) / 2,
                         kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
}
