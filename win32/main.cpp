// The entry point: load the best times, open the window, run the loop, save the times.
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include "game/run.h"
#include "win32/instance.h"
#include "win32/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  hInstance = instance;
  // The manifest asks for the common controls' version 6, whose window classes the dialogs'
  // controls then are; Windows XP registers them only for a program that calls this, and
  // without them no dialog would open.
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  char path[kScorePathSize];
  FindScorePath(path);
  LoadTable(path);

  HWND window = CreateMainWindow();
  if (!window) return 0;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  SaveTable();
  return static_cast<int>(msg.wParam);
}
