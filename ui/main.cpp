// The entry point: load the best times, open the window, run the loop, save the times.
#include <windows.h>

#include "scores/score_table.h"
#include "ui/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  FindScorePath();
  LoadScores();

  HWND window = CreateMainWindow(instance);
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
