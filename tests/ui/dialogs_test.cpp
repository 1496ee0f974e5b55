// The four dialogs, each through the real modal dialog box owned by the main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/layout.h"
#include "ui_support.h"
#include "win32/dialogs.h"
#include "win32/instance.h"

namespace {

using Dialogs = MainWindowTest;

// ---- The templates as built ---------------------------------------------------------------

// One control of a dialog template, as the resource compiler wrote it.
struct TemplateItem {
  DWORD style = 0;
  int id = 0, x = 0, y = 0, cx = 0, cy = 0;
  std::string className;  // "#<atom>" for a predefined class
  // Stays -1 when the title is text, since SkipText sets it for a resource number alone.
  int iconOrdinal = -1;   // the title when it is a resource number
};

// Steps over one variable-length field of a template and returns the word behind it. FFFF marks a
// number in the next word: FFFF 0082 gives "#130" and moves two words. Otherwise the field is
// UTF-16 text up to its NUL, so an empty one is a single zero word.
const WORD* SkipText(const WORD* p, std::string* text = nullptr, int* ordinal = nullptr) {
  if (*p == 0xFFFF) {
    if (ordinal) *ordinal = p[1];
    if (text) *text = "#" + std::to_string(p[1]);
    return p + 2;
  }
  std::string read;
  // Keeps the low byte of each unit, which is enough for ASCII class names.
  for (; *p; ++p) read += static_cast<char>(*p);
  if (text) *text = read;
  return p + 1;
}

// Each control's DLGITEMTEMPLATE starts on a four-byte boundary, while the text before it may end
// on any word. An address ending in 2 moves up to 4; one already aligned stays.
const WORD* AlignToDword(const WORD* p) {
  return reinterpret_cast<const WORD*>((reinterpret_cast<uintptr_t>(p) + 3) & ~uintptr_t{3});
}

// The controls of dialog `id` in the module's resources (a plain DLGTEMPLATE with a font).
std::vector<TemplateItem> TemplateItems(int id) {
  std::vector<TemplateItem> items;
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
  if (!found) {
    ADD_FAILURE() << "no dialog " << id << " in the module";
    return items;
  }
  const auto* dialog = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)));
  // The menu, class and caption fields follow the fixed header directly and vary in length, so
  // they have to be walked in this order to find the first control.
  const WORD* p = reinterpret_cast<const WORD*>(dialog + 1);
  p = SkipText(p);                                      // menu
  p = SkipText(p);                                      // class
  p = SkipText(p);                                      // caption
  // The point size and face name are present just when DS_SETFONT is set; skipping them without it
  // would run into the first control.
  if (dialog->style & DS_SETFONT) p = SkipText(p + 1);  // point size, face
  for (int i = 0; i < dialog->cdit; ++i) {
    const auto* item = reinterpret_cast<const DLGITEMTEMPLATE*>(AlignToDword(p));
    TemplateItem t;
    t.style = item->style;
    // Read as signed, so that an id stored as FFFF comes out as -1.
    t.id = static_cast<short>(item->id);
    t.x = item->x, t.y = item->y, t.cx = item->cx, t.cy = item->cy;
    p = reinterpret_cast<const WORD*>(item + 1);
    p = SkipText(p, &t.className);
    p = SkipText(p, nullptr, &t.iconOrdinal);
    // The word at `p` counts the bytes of creation data behind it. With a count of 0 the step is
    // that one word.
    p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p + 1) + *p);  // creation data
    items.push_back(t);
  }
  return items;
}

// The resource compiler names the predefined class either by its atom or by its name.
bool IsStaticClass(const std::string& name) {
  // 130 is 0x82, the predefined atom of the static class. A class given by name is compared
  // without regard to case, as Windows does.
  return name == "#130" || _stricmp(name.c_str(), "Static") == 0;
}

TEST(DialogTemplates, TheAboutIconIsAStaticShowingIcon107AtItsPlace) {
  // Without a matching control the loop would check nothing and the test would pass, so finding
  // one is checked at the end.
  bool found = false;
  for (const TemplateItem& t : TemplateItems(IDD_ABOUT)) {
    if (t.id != IDC_ABOUT_ICON) continue;
    found = true;
    EXPECT_TRUE(IsStaticClass(t.className)) << t.className;
    // The mask leaves the static's type and drops the other style bits, such as WS_CHILD and
    // WS_VISIBLE.
    EXPECT_EQ(t.style & SS_TYPEMASK, static_cast<DWORD>(SS_ICON));
    EXPECT_EQ(t.iconOrdinal, IDI_ZELVO);
    EXPECT_EQ(t.x, 14);
    EXPECT_EQ(t.y, 12);
    EXPECT_EQ(t.cx, 21);
    EXPECT_EQ(t.cy, 20);
  }
  EXPECT_TRUE(found) << "About has no control " << IDC_ABOUT_ICON;
}

// The font a dialog gave its controls, selected into a device context of the dialog.
struct DialogText {
  explicit DialogText(HWND dialog) : dialog(dialog), dc(GetDC(dialog)) {
    // A fresh device context holds the system font, whose widths would not match the controls;
    // WM_GETFONT gives the one the dialog uses. The old object is kept to be put back.
    old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  }
  ~DialogText() {
    // The dialog owns its font, so it must be out of the device context before that is released.
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
  }
  int Width(const std::string& text) const {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  HWND dialog;
  HDC dc;
  HGDIOBJ old;
};

// Finds a control by what it shows, for statics without an id of their own. Takes the first match
// among the direct children, or null.
HWND ChildWithText(HWND dialog, const std::string& text) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (CaptionOf(c) == text) return c;
  return nullptr;
}

RECT RectIn(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  // A null source window means screen coordinates. The two corners of the RECT are mapped as two
  // points, giving pixels from the dialog's client origin.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(Dialogs, AboutShowsItsVersionWholeInsideItsGroupBoxAndItsIcon) {
  // The dialog is modal and its windows are gone once RunDialog returns, so the step measures into
  // these locals while it is open and the checks follow afterwards.
  DialogRobot robot;
  int textWidth = 0, staticWidth = 0, groupRight = 0, staticRight = 0;
  bool oneLine = false;
  HICON icon = nullptr;
  robot.Then("About Zelvo", [&](HWND dialog) {
    HWND version = ChildWithText(dialog, "Zelvo Version 1.0");
    ASSERT_NE(version, nullptr);
    const DialogText text(dialog);
    textWidth = text.Width("Zelvo Version 1.0");
    RECT client;
    GetClientRect(version, &client);
    staticWidth = client.right;
    // Laid out as the static lays it out, the text takes one line.
    RECT laid = client;
    // DT_CALCRECT draws nothing and returns the height the text would take. DT_WORDBREAK wraps it
    // at the width of `laid`, so a second line would make the height more than one tmHeight.
    const int lineHeight = DrawTextA(text.dc, "Zelvo Version 1.0", -1, &laid,
                                     DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TEXTMETRICA metrics;
    GetTextMetricsA(text.dc, &metrics);
    oneLine = lineHeight == metrics.tmHeight;
    staticRight = RectIn(dialog, version).right;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if ((GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && CaptionOf(c).empty()) {
        RECT inner = {4, 4, 130 - 4, 72 - 4};  // the box's frame lies inside its own rectangle
        // Turns dialog units into pixels by the dialog's own font, so the limit holds at other
        // font sizes and screen scalings.
        MapDialogRect(dialog, &inner);
        groupRight = RectIn(dialog, c).left + inner.right;
      }
    icon = reinterpret_cast<HICON>(SendDlgItemMessageA(dialog, IDC_ABOUT_ICON, STM_GETICON, 0, 0));
    Click(dialog, IDOK);
  });
  EXPECT_EQ(RunDialog(window, IDD_ABOUT), IDOK);
  EXPECT_LE(textWidth, staticWidth) << "\"Zelvo Version 1.0\" is cut";
  EXPECT_TRUE(oneLine) << "\"Zelvo Version 1.0\" takes more than one line";
  EXPECT_GT(groupRight, 0) << "no group box";
  EXPECT_LE(staticRight, groupRight) << "the version reaches over the group box's frame";
  EXPECT_NE(icon, nullptr) << "the icon control shows no icon";
}

// ---- Results ----------------------------------------------------------------------------

TEST_F(Dialogs, ResultsShowsTheNamesAndTimesOfTheTable) {
  std::string defaultNames, defaultTimes;
  for (int k = 1; k <= 10; ++k) {
    defaultNames += "Quorvane\n";
    defaultTimes += std::to_string(1000 * k) + "\n";
  }
  // Ann's 7 goes first and Bo's 2500 behind 2000, in the fourth place. The name damaged next is
  // thus the default entry at 2000 seconds, the third line expected.
  ScoreTable edited;
  edited.Insert("Ann", 7);
  edited.Insert("Bo", 2500);
  std::memset(edited.records[2].name, 'x',
              sizeof edited.records[2].name);  // a name that lost its NUL
  // The field has 32 bytes, but without a NUL a name counts as 31 characters, so the dialog must
  // stop there and not run on into the time.
  const std::string longest(31, 'x');
  struct {
    const char* what;
    ScoreTable table;
    std::string names, times;
  } cases[] = {
      {"the defaults", ScoreTable(), defaultNames, defaultTimes},
      {"an edited table", edited,
       "Ann\nQuorvane\n" + longest +
           "\nBo\nQuorvane\nQuorvane\nQuorvane\nQuorvane\nQuorvane\nQuorvane\n",
       "7\n1000\n2000\n2500\n3000\n4000\n5000\n6000\n7000\n8000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog reads the global table, so it has to be set before the button is pressed.
    scoreTable = c.table;
    DialogRobot robot;
    std::string names, times;
    robot.Then("Top Game Scores", [&](HWND dialog) {
      names = ItemText(dialog, IDC_RESULT_NAMES);
      times = ItemText(dialog, IDC_RESULT_TIMES);
      Click(dialog, IDOK);
    });
    const POINT at = ButtonCenter(ResultsButton);
    // Opens the dialog as a player does, through the main window's button. The press comes back
    // after the dialog has closed, so the strings are filled by the time they are compared.
    EXPECT_EQ(PressAt(window, at.x, at.y), 1);
    EXPECT_EQ(robot.seen, std::vector<std::string>{"Top Game Scores"});
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(times, c.times);
  }
}

TEST_F(Dialogs, ResultsShowsEachEntryOnItsOwnLineWhateverTheTableHolds) {
  // What a damaged records.dat may hold, loaded as it stands.
  const std::string spaced =
      "Anna Maria Lopez Fernandez Ro";  // 29 characters, wider than the column
  ASSERT_EQ(spaced.size(), 29u);
  ScoreTable table;
  const struct {
    std::string name;
    int32_t seconds;
  } entries[] = {
      {"Tom & Jerry", 5},
      {spaced, INT32_MIN},
      {"Ann\nBo", 20},
      {"Cy\rDi", INT32_MAX},
      {"\r\n", 40},
      {"Tab\tbed\x7F", 50},
      {"", 60},  // the 31 bytes with no NUL, below
      {"&&&", -1},
      {"Last", 80},
      {"Quorvane", 10000},
  };
  // Writes the records directly instead of by Insert, which would sort the times and cut the
  // names. Zeroing first ends every name copied here with a NUL.
  for (int k = 0; k < kScoreCount; ++k) {
    std::memset(table.records[k].name, 0, kScoreNameSize);
    std::memcpy(table.records[k].name, entries[k].name.data(), entries[k].name.size());
    table.records[k].seconds = entries[k].seconds;
  }
  // Fills all 32 bytes after the loop, replacing the empty name, so that the seventh field has no
  // NUL.
  std::memset(table.records[6].name, 'W', kScoreNameSize);
  // Control characters inside a name become one space each, so that a name cannot add a line and
  // push later ones away from their times: "\r\n" gives two spaces, and "Tab\tbed\x7F" ends in
  // one.
  const std::string wantNames = "Tom & Jerry\n" + spaced + "\nAnn Bo\nCy Di\n  \nTab bed \n" +
                                std::string(31, 'W') + "\n&&&\nLast\nQuorvane\n";
  const std::string wantTimes = "5\n-2147483648\n20\n2147483647\n40\n50\n60\n-1\n80\n10000\n";

  scoreTable = table;
  DialogRobot robot;
  std::string names, times;
  LONG namesStyle = 0, timesStyle = 0;
  robot.Then("Top Game Scores", [&](HWND dialog) {
    names = ItemText(dialog, IDC_RESULT_NAMES);
    times = ItemText(dialog, IDC_RESULT_TIMES);
    namesStyle = GetWindowLongA(GetDlgItem(dialog, IDC_RESULT_NAMES), GWL_STYLE);
    timesStyle = GetWindowLongA(GetDlgItem(dialog, IDC_RESULT_TIMES), GWL_STYLE);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(RunDialog(window, IDD_RESULTS), IDOK);
  EXPECT_EQ(names, wantNames);
  EXPECT_EQ(times, wantTimes);
  // The table itself keeps every byte.
  for (int k = 0; k < kScoreCount; ++k)
    EXPECT_EQ(std::memcmp(&scoreTable.records[k], &table.records[k], sizeof table.records[k]), 0)
        << "entry " << k;
  // Names are neither wrapped nor read for shortcut marks; the times are drawn line by line.
  EXPECT_EQ(namesStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
  // Without this style a static takes & as a shortcut mark, and "Tom & Jerry" would be drawn
  // without it.
  EXPECT_EQ(namesStyle & SS_NOPREFIX, SS_NOPREFIX);
  // An owner-drawn static keeps its text, which is why the times can still be read with ItemText
  // above; how they look is tested below.
  EXPECT_EQ(timesStyle & SS_TYPEMASK, SS_OWNERDRAW);
}

// The times column as drawn, read back from the screen: each time sits in the band of its
// rank's line, right-aligned, and one too wide for the column is cut within its band.
TEST_F(Dialogs, ResultsDrawsEachTimeInTheLineOfItsRank) {
  // The two extremes are too wide for the column and have short times above and below, so text
  // wrapped or spilled into a neighbour's line would show there.
  const int32_t seconds[kScoreCount] = {5, INT32_MIN, 20, INT32_MAX, 40, 50, 60, -1, 80, 10000};
  for (int k = 0; k < kScoreCount; ++k) scoreTable.records[k].seconds = seconds[k];
  DialogRobot robot;
  struct Band {
    // The top and left are the first inked pixels, the bottom and right one past the last. -1
    // means that nothing was drawn.
    int inkTop = -1, inkBottom = -1, inkLeft = -1, inkRight = -1;
  };
  std::vector<Band> bands(kScoreCount);
  RECT column = {};
  int lineHeight = 0, widthOf5 = 0, widthOf10000 = 0;
  robot.Then("Top Game Scores", [&](HWND dialog) {
    HWND times = GetDlgItem(dialog, IDC_RESULT_TIMES);
    // Paints what is still pending now, since the picture is taken before the message loop would
    // get to it.
    UpdateWindow(dialog);
    const DialogText text(dialog);
    TEXTMETRICA metrics;
    GetTextMetricsA(text.dc, &metrics);
    lineHeight = metrics.tmHeight;
    widthOf5 = text.Width("5");
    widthOf10000 = text.Width("10000");
    const Picture shown = CaptureClient(times);
    GetClientRect(times, &column);
    // The top left corner serves as background: the first time is a right-aligned "5", which
    // leaves that corner blank. Any pixel of another colour counts as ink.
    const uint32_t paper = shown.At(0, 0);
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        if (shown.At(x, y) == paper) continue;
        Band& b = bands[std::min(y / lineHeight, kScoreCount - 1)];
        if (b.inkTop < 0 || y < b.inkTop) b.inkTop = y;
        b.inkBottom = std::max(b.inkBottom, y + 1);
        if (b.inkLeft < 0 || x < b.inkLeft) b.inkLeft = x;
        b.inkRight = std::max(b.inkRight, x + 1);
      }
    Click(dialog, IDOK);
  });
  EXPECT_EQ(RunDialog(window, IDD_RESULTS), IDOK);
  ASSERT_GT(lineHeight, 0);
  EXPECT_GE(column.bottom, kScoreCount * lineHeight) << "the column does not hold ten lines";
  for (int k = 0; k < kScoreCount; ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1) + ", " + std::to_string(seconds[k]));
    const Band& b = bands[k];
    ASSERT_GE(b.inkTop, 0) << "nothing drawn";
    EXPECT_GE(b.inkTop, k * lineHeight);
    EXPECT_LE(b.inkBottom, (k + 1) * lineHeight);
    EXPECT_LE(b.inkRight, column.right);
    // Two pixels allow for the blank space a glyph may have at its right side.
    EXPECT_GE(b.inkRight, column.right - 2) << "not right-aligned";
    const int width = b.inkRight - b.inkLeft;
    if (seconds[k] == INT32_MIN || seconds[k] == INT32_MAX)
      EXPECT_GE(width, column.right * 2 / 3) << "a cut time fills most of its line";
    else if (seconds[k] == 10000)
      EXPECT_LE(width, widthOf10000);
    else
      EXPECT_LE(width, 2 * widthOf5 + 1) << "a short time is drawn wider than two digits";
  }
}

// The parameter is the dialog's resource id, so each dialog is a test of its own with a fresh main
// window.
class DialogPlacement : public MainWindowTest, public testing::WithParamInterface<int> {};

TEST_P(DialogPlacement, IsCenteredOnTheMainWindow) {
  // Away from the desktop's centre, so that centring on the desktop would show.
  SetWindowPos(window, HWND_TOP, 150, 120, 0, 0, SWP_NOSIZE);
  DialogRobot robot;
  RECT dialogRect = {}, ownerRect = {};
  HWND owner = nullptr;
  // The four dialogs have different captions, so the step takes whichever one opens.
  robot.Otherwise([&](HWND dialog, const std::string&) {
    GetWindowRect(dialog, &dialogRect);
    owner = GetWindow(dialog, GW_OWNER);
    if (owner) GetWindowRect(owner, &ownerRect);
    // IDCANCEL ends all four, and in the name dialog it records nothing.
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunDialog(window, GetParam()), IDCANCEL);
  ASSERT_EQ(robot.seen.size(), 1u);
  EXPECT_EQ(owner, window);
  // Left plus right is twice the centre, which avoids halving. An owner at 150 to 550 gives 700; a
  // dialog 301 wide can at best lie at 199 to 500, giving 699, so a difference of 1 is still
  // centred.
  EXPECT_LE(std::abs((dialogRect.left + dialogRect.right) - (ownerRect.left + ownerRect.right)), 1)
      << dialogRect.left << "-" << dialogRect.right << " on " << ownerRect.left << "-"
      << ownerRect.right;
  EXPECT_LE(std::abs((dialogRect.top + dialogRect.bottom) - (ownerRect.top + ownerRect.bottom)), 1)
      << dialogRect.top << "-" << dialogRect.bottom << " on " << ownerRect.top << "-"
      << ownerRect.bottom;
}

INSTANTIATE_TEST_SUITE_P(EachDialog, DialogPlacement,
                         testing::Values(IDD_ABOUT, IDD_RESULTS, IDD_VICTORY, IDD_NAME),
                         [](const testing::TestParamInfo<int>& info) {
                           // Test names may hold just letters, digits and underscores and must
                           // differ, which the plain resource number satisfies.
                           return std::to_string(info.param);
                         });

TEST_F(Dialogs, AboutResultsAndVictoryEndOnOkAndOnCancel) {
  struct {
    int id;
    const char* caption;
  } dialogs[] = {
      {IDD_ABOUT, "About Zelvo"}, {IDD_RESULTS, "Top Game Scores"}, {IDD_VICTORY, "Victory!!!"}};
  for (const auto& d : dialogs) {
    // The result of RunDialog must be the button's own id, so that a caller can tell OK from
    // Cancel.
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
  // The empty name covers the first game of a run, when there is nothing to select: start and end
  // are then both 0. For "Bea" the selection is 0 to 3.
  for (const char* last : {"", "Bea"}) {
    SCOPED_TRACE(std::string("last name \"") + last + "\"");
    std::strcpy(gameState.lastName, last);
    DialogRobot robot;
    // Values the dialog cannot produce here, so that a step that never ran fails the checks
    // instead of matching the empty name.
    std::string shown = "(not seen)";
    bool focused = false;
    DWORD selStart = 99, selEnd = 99;
    robot.Then("Top 10 result", [&](HWND dialog) {
      shown = ItemText(dialog, IDC_NAME_EDIT);
      // GetFocus knows the focus of the calling thread alone, so this has to run in the step, on
      // the dialog's thread.
      focused = GetFocus() == GetDlgItem(dialog, IDC_NAME_EDIT);
      SendDlgItemMessageA(dialog, IDC_NAME_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                          reinterpret_cast<LPARAM>(&selEnd));
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), IDCANCEL);
    EXPECT_EQ(shown, last);
    EXPECT_TRUE(focused);
    // The whole remembered name is selected, so that what is typed replaces it.
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, std::strlen(last));
  }
}

// How a name dialog is ended: by its buttons, or by Enter or Esc in the edit box.
enum class NameEnd { kOkButton, kCancelButton, kEnterKey, kEscKey };

// The keys are posted, not sent, so that they pass through the dialog's message loop, which turns
// Enter into the default button and Esc into IDCANCEL. Sent straight to the edit box they would
// skip that step.
void EndNameDialog(HWND dialog, NameEnd how) {
  HWND edit = GetDlgItem(dialog, IDC_NAME_EDIT);
  switch (how) {
    case NameEnd::kOkButton:
      Click(dialog, IDOK);
      break;
    case NameEnd::kCancelButton:
      Click(dialog, IDCANCEL);
      break;
    case NameEnd::kEnterKey:
      PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
      break;
    case NameEnd::kEscKey:
      PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
      break;
  }
}

TEST_F(Dialogs, TheNameDialogRecordsWhatWasTypedOnOkOnly) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  // The expected strings below point into this one, so it must live as long as `cases`.
  const std::string first29 = forty.substr(0, 29);
  struct {
    std::string typed;
    NameEnd how;
    int end;
    // The name entered with the time, or null when nothing is.
    const char* recorded;
    const char* lastNameAfter;
  } cases[] = {
      {"Zed", NameEnd::kOkButton, IDOK, "Zed", "Zed"},
      // At most 29 characters are taken.
      {first29, NameEnd::kOkButton, IDOK, first29.c_str(), first29.c_str()},
      {forty.substr(0, 30), NameEnd::kOkButton, IDOK, first29.c_str(), first29.c_str()},
      {forty, NameEnd::kOkButton, IDOK, first29.c_str(), first29.c_str()},
      {"Keys", NameEnd::kEnterKey, IDOK, "Keys", "Keys"},
      // Cancel and Esc record nothing and keep the name remembered before.
      {"Someone", NameEnd::kCancelButton, IDCANCEL, nullptr, "Old"},
      {"Keys", NameEnd::kEscKey, IDCANCEL, nullptr, "Old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " ending " + std::to_string(static_cast<int>(c.how)));
    scoreTable = ScoreTable();
    // A known earlier name shows whether Cancel left it alone. The 77 is faster than the default
    // 1000, so a recorded name lands in the first place.
    std::strcpy(gameState.lastName, "Old");
    gameState.finishSeconds = 77;
    DialogRobot robot;
    robot.Then("Top 10 result", [&](HWND dialog) {
      // Setting the text is not held back by an edit box's typing limit, so the names of 30 and 40
      // characters get in whole and the cut to 29 has to happen when the dialog reads them.
      SetDlgItemTextA(dialog, IDC_NAME_EDIT, c.typed.c_str());
      EndNameDialog(dialog, c.how);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), c.end);
    // Starts from the same defaults and makes the entry with Insert itself, so the tables agree
    // just when the dialog entered this name and time once, or nothing where `recorded` is null.
    ScoreTable wanted;
    if (c.recorded) wanted.Insert(c.recorded, 77);
    EXPECT_TRUE(SameTable(scoreTable, wanted));
    EXPECT_STREQ(gameState.lastName, c.lastNameAfter);
  }
}

TEST_F(Dialogs, AnEmptyNameIsRefusedWithAMessageAndTheDialogStays) {
  gameState.finishSeconds = 30;
  DialogRobot robot;
  HWND nameDialog = nullptr, again = nullptr, boxOwner = nullptr;
  std::vector<std::string> boxTexts;
  // Three steps in the order the windows must appear: OK on an empty name, the message box, then
  // the name dialog again, which is ended by Cancel because it would refuse OK once more.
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
  // Owned by the name dialog, the box keeps it disabled until it is answered; owned by the main
  // window it would not.
  EXPECT_EQ(boxOwner, nameDialog);
  EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "You haven't entered your name!"),
            boxTexts.end())
      << "the message box shows no such text";
  // The same handle proves that this is the first dialog still open, not a second one opened after
  // it.
  EXPECT_EQ(again, nameDialog) << "the name dialog did not stay open";
  EXPECT_TRUE(SameTable(scoreTable, ScoreTable()));
  EXPECT_STREQ(gameState.lastName, "");
}

TEST_F(Dialogs, EachNameDialogOpensWithTheNameAcceptedLast) {
  // The rows depend on each other: the remembered name is not reset between them, so "Second",
  // cancelled, has to leave "First" from the row before.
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

    // A second opening that just looks. It ends by Cancel, so that looking does not itself change
    // the name the next row relies on.
    DialogRobot look;
    look.Then("Top 10 result", [&](HWND dialog) {
      prefilled = ItemText(dialog, IDC_NAME_EDIT);
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(RunDialog(window, IDD_NAME), IDCANCEL);
    EXPECT_EQ(prefilled, r.prefilledNext);
  }
}

// Typed as the keyboard types: each character to the window that has the focus, then Enter.
void TypeAndEnter(const std::string& text) {
  // Taken once, so that the characters and the Enter go to the same window in the order posted.
  // Nothing here clears the edit box: the first character replaces the old name only because the
  // dialog opens with it selected.
  HWND focus = GetFocus();
  // As unsigned char a byte above 7F stays a value up to 255 instead of being sign-extended in the
  // message parameter.
  for (unsigned char c : text) PostMessageA(focus, WM_CHAR, c, 1);
  PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 1);
}

TEST_F(Dialogs, TheNameTypedAtTheSecondWinOfARunReplacesTheFirst) {
  // Fills the 29 characters the edit box takes, so if "Bob" were added to the old name instead of
  // replacing it, there would be no room for it.
  const std::string long29 = "Anna Maria Lopez Fernandez Ro";
  struct {
    std::string first, second, recordedSecond;
  } runs[] = {
      {"Ann", "Bob", "Bob"},
      {long29, "Bob", "Bob"},
      {"Ann", "", "Ann"},  // Enter alone keeps the remembered name
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.first + " then \"" + r.second + "\"");
    // Both are reset for each row, but not between its two wins, since the second must find the
    // name left by the first.
    scoreTable = ScoreTable();
    gameState.lastName[0] = '\0';
    std::vector<std::string> prefilled;
    // The second win is faster, 20 seconds against 30, so it qualifies too and is entered above
    // the first.
    for (const auto& win : {std::make_pair(r.first, 30), std::make_pair(r.second, 20)}) {
      ShowRunningGame(BoardAfter({MoveDown}), win.second);  // one slide from solved
      DialogRobot robot;
      robot.Then("Victory!!!", [&](HWND dialog) { Click(dialog, IDOK); });
      robot.Then("Top 10 result", [&](HWND dialog) {
        prefilled.push_back(ItemText(dialog, IDC_NAME_EDIT));
        TypeAndEnter(win.first);
      });
      // This press makes the last slide. The win shows its two dialogs from within the press, so
      // the robot has to have its steps before it, and the press returns once both are closed.
      EXPECT_EQ(PressAt(window, CellX(3), CellY(3)), 1);
      EXPECT_EQ(robot.seen, (std::vector<std::string>{"Victory!!!", "Top 10 result"}));
    }
    EXPECT_EQ(prefilled, (std::vector<std::string>{"", r.first}));
    ScoreTable wanted;
    // Entered in the order of the wins, as the game does it, because the overwritten names leave
    // tails in their fields that depend on that order.
    wanted.Insert(r.first.c_str(), 30);
    wanted.Insert(r.recordedSecond.c_str(), 20);
    EXPECT_TRUE(SameTable(scoreTable, wanted));
    EXPECT_EQ(std::string(gameState.lastName), r.recordedSecond);
  }
}

}  // namespace
