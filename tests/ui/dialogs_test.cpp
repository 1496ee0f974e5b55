// The four dialogs, each through the real modal dialog box owned by the main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle/game_state.h"
#include "scores/score_table.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "ui_support.h"

namespace {

using Dialogs = MainWindowTest;

TEST_F(Dialogs, ResultsShowsTheNamesAndTimesOfTheTable) {
  std::string defaultNames, defaultTimes;
  for (int k = 1; k <= 10; ++k) {
    defaultNames += "Quorvane\n";
    defaultTimes += std::to_string(1000 * k) + "\n";
  }
  ScoreTable edited;
  edited.Insert("Ann", 7);
  edited.Insert("Bo", 2500);
  std::memset(edited.records[2].name, 'x', sizeof edited.records[2].name);  // a name that lost its NUL
  const std::string longest(31, 'x');
  struct {
    const char* what;
    ScoreTable table;
    std::string names, times;
  } cases[] = {
      {"the defaults", ScoreTable(), defaultNames, defaultTimes},
      {"an edited table", edited,
       "Ann\nQuorvane\n" + longest + "\nBo\nQuorvane\nQuorvane\nQuorvane\nQuorvane\nQuorvane\nQuorvane\n",
       "7\n1000\n2000\n2500\n3000\n4000\n5000\n6000\n7000\n8000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scoreTable = c.table;
    DialogRobot robot;
    std::string names, times;
    robot.Then("Top Game Scores", [&](HWND dialog) {
      names = ItemText(dialog, IDC_RESULT_NAMES);
      times = ItemText(dialog, IDC_RESULT_TIMES);
      Click(dialog, IDOK);
    });
    const POINT at = ButtonCentre(ResultsButton);
    EXPECT_EQ(PressAt(window, at.x, at.y), 1);
    EXPECT_EQ(robot.seen, std::vector<std::string>{"Top Game Scores"});
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(times, c.times);
  }
}

class DialogPlacement : public MainWindowTest, public testing::WithParamInterface<int> {};

TEST_P(DialogPlacement, IsCentredOnTheMainWindow) {
  // Away from the desktop's centre, so that centring on the desktop would show.
  SetWindowPos(window, HWND_TOP, 150, 120, 0, 0, SWP_NOSIZE);
  DialogRobot robot;
  RECT dialogRect = {}, ownerRect = {};
  HWND owner = nullptr;
  robot.Otherwise([&](HWND dialog, const std::string&) {
    GetWindowRect(dialog, &dialogRect);
    owner = GetWindow(dialog, GW_OWNER);
    if (owner) GetWindowRect(owner, &ownerRect);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunDialog(window, GetParam()), IDCANCEL);
  ASSERT_EQ(robot.seen.size(), 1u);
  EXPECT_EQ(owner, window);
  EXPECT_LE(std::abs((dialogRect.left + dialogRect.right) - (ownerRect.left + ownerRect.right)), 1)
      << dialogRect.left << "-" << dialogRect.right << " on " << ownerRect.left << "-" << ownerRect.right;
  EXPECT_LE(std::abs((dialogRect.top + dialogRect.bottom) - (ownerRect.top + ownerRect.bottom)), 1)
      << dialogRect.top << "-" << dialogRect.bottom << " on " << ownerRect.top << "-" << ownerRect.bottom;
}

INSTANTIATE_TEST_SUITE_P(EachDialog, DialogPlacement, testing::Values(IDD_ABOUT, IDD_RESULTS, IDD_VICTORY, IDD_NAME),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST_F(Dialogs, AboutResultsAndVictoryEndOnOkAndOnCancel) {
  struct {
    int id;
    const char* caption;
  } dialogs[] = {{IDD_ABOUT, "About Zelvo"}, {IDD_RESULTS, "Top Game Scores"}, {IDD_VICTORY, "Victory!!!"}};
  for (const auto& d : dialogs) {
    for (int end : {IDOK, IDCANCEL}) {
      SCOPED_TRACE(std::string(d.caption) + (end == IDOK ? " OK" : " Cancel"));
      DialogRobot robot;
      robot.Then(d.caption, [&](HWND dialog) { Click(dialog, end); });
      EXPECT_EQ(RunDialog(window, d.id), end);
      EXPECT_EQ(robot.seen, std::vector<std::string>{d.caption});
    }
  }
}

TEST_F(Dialogs, NameOpensWithTheLastNameAndTheFocusInTheEditBox) {
  for (const char* last : {"", "Bea"}) {
    SCOPED_TRACE(std::string("last name \"") + last + "\"");
    std::strcpy(gameState.lastName, last);
    DialogRobot robot;
    std::string shown = "(not seen)";
    bool focused = false;
    robot.Then("Top 10 result", [&](HWND dialog) {
      shown = ItemText(dialog, IDC_NAME_EDIT);
      focused = GetFocus() == GetDlgItem(dialog, IDC_NAME_EDIT);
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), IDCANCEL);
    EXPECT_EQ(shown, last);
    EXPECT_TRUE(focused);
  }
}

TEST_F(Dialogs, NameRecordsWhatWasTypedUpToTwentyNineCharacters) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  struct {
    std::string typed, recorded;
  } cases[] = {
      {"Zed", "Zed"},
      {forty.substr(0, 29), forty.substr(0, 29)},
      {forty.substr(0, 30), forty.substr(0, 29)},
      {forty, forty.substr(0, 29)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    scoreTable = ScoreTable();
    gameState.lastName[0] = '\0';
    gameState.finishSeconds = 77;
    DialogRobot robot;
    robot.Then("Top 10 result", [&](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_NAME_EDIT, c.typed.c_str());
      Click(dialog, IDOK);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), IDOK);
    ScoreTable wanted;
    wanted.Insert(c.recorded.c_str(), 77);
    EXPECT_TRUE(SameTable(scoreTable, wanted));
    EXPECT_STREQ(scoreTable.records[0].name, c.recorded.c_str());
    EXPECT_STREQ(gameState.lastName, c.recorded.c_str());
  }
}

TEST_F(Dialogs, AnEmptyNameIsRefusedWithAMessageAndTheDialogStays) {
  gameState.finishSeconds = 30;
  DialogRobot robot;
  HWND nameDialog = nullptr, again = nullptr, boxOwner = nullptr;
  std::vector<std::string> boxTexts;
  robot.Then("Top 10 result", [&](HWND dialog) {
    nameDialog = dialog;
    SetDlgItemTextA(dialog, IDC_NAME_EDIT, "");
    Click(dialog, IDOK);
  });
  robot.Then("Zelvo", [&](HWND box) {
    boxOwner = GetWindow(box, GW_OWNER);
    boxTexts = ChildTexts(box);
    Click(box, IDOK);
  });
  robot.Then("Top 10 result", [&](HWND dialog) {
    again = dialog;
    Click(dialog, IDCANCEL);
  });

  EXPECT_EQ(RunDialog(window, IDD_NAME), IDCANCEL);

  EXPECT_EQ(robot.seen, (std::vector<std::string>{"Top 10 result", "Zelvo", "Top 10 result"}));
  EXPECT_EQ(boxOwner, nameDialog);
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "You haven't entered your name!"), boxTexts.end())
      << "the message box shows no such text";
  EXPECT_EQ(again, nameDialog) << "the name dialog did not stay open";
  EXPECT_TRUE(SameTable(scoreTable, ScoreTable()));
  EXPECT_STREQ(gameState.lastName, "");
}

TEST_F(Dialogs, CancelRecordsNothing) {
  std::strcpy(gameState.lastName, "Old");
  gameState.finishSeconds = 12;
  DialogRobot robot;
  robot.Then("Top 10 result", [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_NAME_EDIT, "Someone");
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunDialog(window, IDD_NAME), IDCANCEL);
  EXPECT_TRUE(SameTable(scoreTable, ScoreTable()));
  EXPECT_STREQ(gameState.lastName, "Old");
}

TEST_F(Dialogs, EachNameDialogOpensWithTheNameAcceptedLast) {
  struct {
    const char* typed;
    int end;
    const char* prefilledNext;
  } runs[] = {
      {"First", IDOK, "First"},
      {"Second", IDCANCEL, "First"},  // a cancelled name is not kept
      {"Third", IDOK, "Third"},
  };
  std::string prefilled = "(not seen)";
  for (const auto& r : runs) {
    SCOPED_TRACE(r.typed);
    gameState.finishSeconds = 40;
    DialogRobot robot;
    robot.Then("Top 10 result", [&](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_NAME_EDIT, r.typed);
      Click(dialog, r.end);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), r.end);

    DialogRobot look;
    look.Then("Top 10 result", [&](HWND dialog) {
      prefilled = ItemText(dialog, IDC_NAME_EDIT);
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), IDCANCEL);
    EXPECT_EQ(prefilled, r.prefilledNext);
  }
}

TEST_F(Dialogs, KeysInTheNameBoxActAsTheButtons) {
  struct {
    const char* what;
    WPARAM key;
    int end;
    bool records;
  } cases[] = {{"Enter", VK_RETURN, IDOK, true}, {"Esc", VK_ESCAPE, IDCANCEL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scoreTable = ScoreTable();
    gameState.lastName[0] = '\0';
    gameState.finishSeconds = 15;
    DialogRobot robot;
    robot.Then("Top 10 result", [&](HWND dialog) {
      HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
      SetWindowTextA(edit, "Keys");
      PostMessageA(edit, WM_KEYDOWN, c.key, 1);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), c.end);
    ScoreTable wanted;
    if (c.records) wanted.Insert("Keys", 15);
    EXPECT_TRUE(SameTable(scoreTable, wanted));
  }
}

}  // namespace
