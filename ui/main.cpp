// The entry point: load the best times, open the window, run the loop, save the times.
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include "ui/globals.h"
#include "ui/main_window.h"

namespace {

// A records.dat that is there but cannot be read is never written over: scorePath is
// emptied, so the save at exit leaves the file as it was.
void LoadScores() {
  if (scoreTable.Load(scorePath) == ScoreLoad::kUnreadable) scorePath[0] = '\0';
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  hInstance = instance;
  // The manifest asks for the common controls' version 6, whose window classes the dialogs'
  // controls then are; Windows XP registers them only for a program that calls this, and
  // without them no dialog would open.
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  FindScorePath(scorePath);
  LoadScores();

  HWND window = CreateMainWindow();
  if (!window) return 0;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  scoreTable.Save(scorePath);
  return static_cast<int>(msg.wParam);
}
