// The main window as the program creates it: its frame, its skin's lifetime, the keys, the
// pointer message it keeps for itself, what each skin button does, and the save when the
// session ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/layout.h"
#include "ui_support.h"
#include "win32/input.h"
#include "win32/skin.h"

namespace {

using MainWindow = MainWindowTest;

TEST_F(MainWindow, OpensCenteredUndecoratedAndTitled) {
  RECT desktop, frame, client;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  // The desktop's rectangle starts at 0,0, so its right and bottom are the screen's width and
  // height. Integer division drops the odd pixel: a spare width of 601 puts the left edge at 300.
  EXPECT_EQ(frame.left, (desktop.right - kWindowWidth) / 2);
  EXPECT_EQ(frame.top, (desktop.bottom - kWindowHeight) / 2);
  // A client area as large as the whole frame leaves no room for borders, so skin coordinates and
  // window coordinates have the same origin.
  EXPECT_EQ(client.right, kWindowWidth);
  EXPECT_EQ(client.bottom, kWindowHeight);
  EXPECT_EQ(frame.right - frame.left, kWindowWidth);
  EXPECT_EQ(frame.bottom - frame.top, kWindowHeight);
  char title[16], cls[16];
  GetWindowTextA(window, title, sizeof title);
  GetClassNameA(window, cls, sizeof cls);
  EXPECT_STREQ(title, "Zelvo");
  EXPECT_STREQ(cls, "MYZelvo");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a zero result rules out a thin border as
  // well as a title bar.
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_NE(style & WS_POPUP, 0);
  // No caption, but the system menu: the taskbar's window menu and Alt+Space reach it.
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_NE(GetSystemMenu(window, FALSE), nullptr);
}

TEST_F(MainWindow, CreationLoadsTheSkinAndDestructionFreesItAndPostsQuitZero) {
  // Destruction sets the handles in skinButtons to null, so copies are kept here; they alone can
  // show afterwards whether the bitmaps were really deleted.
  std::vector<HGDIOBJ> loaded;
  for (const SkinButton& b : skinButtons) {
    EXPECT_EQ(GetObjectType(b.normal), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(b.hover), static_cast<DWORD>(OBJ_BITMAP));
    loaded.push_back(b.normal);
    loaded.push_back(b.hover);
  }

  DestroyWindow(window);

  // Starting at -1 means the 0 expected below has to come from the quit message itself.
  int code = -1;
  EXPECT_TRUE(PumpMessages(&code)) << "no WM_QUIT";
  EXPECT_EQ(code, 0);
  for (const SkinButton& b : skinButtons) {
    EXPECT_EQ(b.normal, nullptr);
    EXPECT_EQ(b.hover, nullptr);
  }
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  for (HGDIOBJ bitmap : loaded)
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "a skin bitmap outlived the window";
}

struct Closing {
  // Becomes the suffix of the test's name, so it must be unique and hold no spaces or punctuation.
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

// The Esc message's lParam 0x00010001 is a repeat count of 1 in the low word and scan code 1, the
// Esc key, above it.
INSTANTIATE_TEST_SUITE_P(
    EscAndCloseButton, WindowClosing,
    testing::Values(Closing{"Esc",
                            [](HWND w) { SendMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0x00010001); }},
                    Closing{"CloseButton",
                            [](HWND w) {
                              const POINT at = ButtonCenter(CloseButton);
                              EXPECT_EQ(PressAt(w, at.x, at.y), 1);
                            }}),
    [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.what); });

TEST_F(MainWindow, OtherKeysLeaveItOpen) {
  // The casts give the braced list a single element type, which the range-based for needs to
  // deduce it.
  for (WPARAM key :
       {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_SPACE), static_cast<WPARAM>('Q'),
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
  // Starting from a different shape keeps the final check from passing on an arrow that was
  // already showing.
  SetCursor(down);
  EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            1);
  // Handles can be compared because loading a standard cursor again returns the same shared one.
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(MainWindow, TheAboutAndResultsButtonsOpenTheirDialogs) {
  struct {
    int button;
    const char* caption;
  } cases[] = {{AboutButton, "About Zelvo"}, {ResultsButton, "Top Game Scores"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // A new robot for each case, so that seen holds only this case's dialog.
    DialogRobot robot;
    HWND owner = nullptr;
    // The handler must be set before the press, since owner and seen are checked as soon as
    // PressAt returns. It reads the owner first, while the dialog still exists, and then closes it
    // with OK.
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

// Logging off or shutting down ends the process without the message loop's end: the table is
// saved when the session really ends (wParam TRUE), once however often that is said, and
// never when an ending was only asked about and called off (FALSE).
TEST_F(MainWindow, AnEndingSessionSavesTheTableOnceAndACalledOffOneNothing) {
  struct {
    const char* what;
    // Runs parallel to saves: entry k of one belongs to entry k of the other, so both need the
    // same length.
    std::vector<WPARAM> messages;
    std::vector<bool> saves;  // whether each message wrote records.dat
  } cases[] = {
      {"called off", {FALSE}, {false}},
      {"ending", {TRUE}, {true}},
      {"ending, said twice", {TRUE, TRUE}, {true, false}},
      {"called off, then ending", {FALSE, TRUE}, {false, true}},
      {"ending, then called off", {TRUE, FALSE}, {true, false}},
  };
  char folder[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, folder), 0u);
  const std::string path = std::string(folder) + "zelvo-session-end-records.dat";
  // Strictly less leaves room for the terminating null; a longer path would be cut short by
  // snprintf, and the checks would look for a different file.
  ASSERT_LT(path.size(), sizeof scorePath);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one window and its globals. "ending, said twice" expects a save right after
    // "ending" has made one, so the earlier state has to go before the path and score are set.
    ResetGlobals();
    std::snprintf(scorePath, sizeof scorePath, "%s", path.c_str());
    scoreTable.Insert("Ann", 5);
    for (size_t k = 0; k < c.messages.size(); ++k) {
      // Deleting before each message ties the file to that message alone. With TRUE, TRUE the
      // first writes it, it is removed here, and its absence after the second proves nothing was
      // written again.
      DeleteFileA(path.c_str());
      EXPECT_EQ(SendMessageA(window, WM_ENDSESSION, c.messages[k], 0), 0);
      const bool saved = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
      EXPECT_EQ(saved, c.saves[k]) << "message " << k;
      if (!saved) continue;
      // Reading into a fresh table checks the file's contents, not just that it exists.
      ScoreTable read;
      EXPECT_EQ(read.Load(path.c_str()), ScoreLoad::kLoaded);
      EXPECT_TRUE(SameTable(read, scoreTable));
    }
    EXPECT_TRUE(IsWindow(window)) << "the window is the system's to end";
  }
  DeleteFileA(path.c_str());
}

}  // namespace
