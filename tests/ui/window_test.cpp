// The main window as the program creates it: its frame, its skin's lifetime, the keys, the
// pointer message it keeps for itself, and what each skin button does.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/globals.h"
#include "ui/input.h"
#include "ui/layout.h"
#include "ui/skin.h"
#include "ui_support.h"

namespace {

using MainWindow = MainWindowTest;

TEST_F(MainWindow, OpensCentredUndecoratedAndTitled) {
  RECT desktop, frame, client;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  EXPECT_EQ(frame.left, (desktop.right - 220) / 2);
  EXPECT_EQ(frame.top, (desktop.bottom - 260) / 2);
  EXPECT_EQ(client.right, 220);
  EXPECT_EQ(client.bottom, 260);
  EXPECT_EQ(frame.right - frame.left, 220);
  EXPECT_EQ(frame.bottom - frame.top, 260);
  char title[16], cls[16];
  GetWindowTextA(window, title, sizeof title);
  GetClassNameA(window, cls, sizeof cls);
  EXPECT_STREQ(title, "Zelvo");
  EXPECT_STREQ(cls, "MYZelvo");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_NE(style & WS_POPUP, 0);
}

TEST_F(MainWindow, CreationLoadsTheSkinAndDestructionFreesItAndPostsQuitZero) {
  std::vector<HGDIOBJ> loaded;
  for (const SkinButton& b : skinButtons) {
    EXPECT_EQ(GetObjectType(b.normal), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(b.hover), static_cast<DWORD>(OBJ_BITMAP));
    loaded.push_back(b.normal);
    loaded.push_back(b.hover);
  }

  DestroyWindow(window);

  int code = -1;
  EXPECT_TRUE(PumpMessages(&code)) << "no WM_QUIT";
  EXPECT_EQ(code, 0);
  for (const SkinButton& b : skinButtons) {
    EXPECT_EQ(b.normal, nullptr);
    EXPECT_EQ(b.hover, nullptr);
  }
  for (HGDIOBJ bitmap : loaded) EXPECT_EQ(GetObjectType(bitmap), 0u) << "a skin bitmap outlived the window";
}

struct Closing {
  const char* what;
  void (*act)(HWND window);
};

class WindowClosing : public MainWindowTest, public testing::WithParamInterface<Closing> {};

TEST_P(WindowClosing, DestroysTheWindowAndPostsQuitZero) {
  GetParam().act(window);
  EXPECT_FALSE(IsWindow(window));
  int code = -1;
  EXPECT_TRUE(PumpMessages(&code)) << "no WM_QUIT";
  EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EscAndCloseButton, WindowClosing,
    testing::Values(Closing{"Esc", [](HWND w) { SendMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0x00010001); }},
                    Closing{"CloseButton",
                            [](HWND w) {
                              const POINT at = ButtonCenter(CloseButton);
                              EXPECT_EQ(PressAt(w, at.x, at.y), 1);
                            }}),
    [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.what); });

TEST_F(MainWindow, OtherKeysLeaveItOpen) {
  for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_SPACE), static_cast<WPARAM>('Q'),
                     static_cast<WPARAM>(VK_F4), static_cast<WPARAM>(VK_BACK)}) {
    SCOPED_TRACE("key " + std::to_string(key));
    SendMessageA(window, WM_KEYDOWN, key, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(PumpMessages()) << "a WM_QUIT";
  }
}

TEST_F(MainWindow, ChoosesThePointerItselfOnWmSetCursorForItsClientArea) {
  // The real pointer is off the window's board: the shape is the standard arrow, whatever
  // was shown before.
  const HCURSOR down = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDCUR_ARROW_DOWN));
  ASSERT_NE(down, nullptr);
  SetCursor(down);
  EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            1);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(MainWindow, TheAboutAndResultsButtonsOpenTheirDialogs) {
  struct {
    int button;
    const char* caption;
  } cases[] = {{AboutButton, "About Zelvo"}, {ResultsButton, "Top Game Scores"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    DialogRobot robot;
    HWND owner = nullptr;
    robot.Then(c.caption, [&](HWND dialog) {
      owner = GetWindow(dialog, GW_OWNER);
      Click(dialog, IDOK);
    });
    const POINT at = ButtonCenter(c.button);
    EXPECT_EQ(PressAt(window, at.x, at.y), 1);
    EXPECT_EQ(robot.seen, std::vector<std::string>{c.caption});
    EXPECT_EQ(owner, window);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(inputState.dragging);
  }
}

TEST_F(MainWindow, TheMinimiseButtonMinimisesIt) {
  const POINT at = ButtonCenter(MinimiseButton);
  EXPECT_EQ(PressAt(window, at.x, at.y), 1);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_FALSE(inputState.dragging);
  ShowWindow(window, SW_RESTORE);
}

}  // namespace
