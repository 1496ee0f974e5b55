// The entry point: load the best times, open the window, run the loop, save the times.
#include <windows.h>

#include "ui/globals.h"
#include "ui/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  hInstance = instance;
  FindScorePath(scorePath);
  LoadScores(scoreTable, scorePath);

  HWND window = CreateMainWindow();
  if (!window) return 0;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  SaveScores(scoreTable, newEntries, scorePath);
  return static_cast<int>(msg.wParam);
}
