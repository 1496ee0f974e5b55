// The main window as the program creates it.
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/app.h"

namespace {

TEST(MainWindow, OpensCentredUndecoratedAndTitled) {
  HWND window = CreateMainWindow(GetModuleHandleA(nullptr));
  ASSERT_NE(window, nullptr);
  RECT desktop, frame, client;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  EXPECT_EQ(frame.left, (desktop.right - 220) / 2);
  EXPECT_EQ(frame.top, (desktop.bottom - 260) / 2);
  EXPECT_EQ(client.right, 220);
  EXPECT_EQ(client.bottom, 260);
  EXPECT_EQ(frame.right - frame.left, 220);
  char title[16], cls[16];
  GetWindowTextA(window, title, sizeof title);
  GetClassNameA(window, cls, sizeof cls);
  EXPECT_STREQ(title, "Zelvo");
  EXPECT_STREQ(cls, "MYZelvo");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_NE(style & WS_POPUP, 0);
  DestroyWindow(window);
}

}  // namespace
