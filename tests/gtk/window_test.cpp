// The native front end in the test's own process, on the test display: what each change asks
// the toolkit to repaint (read back from the window's pending update area), the dialogs'
// controls, the name entry's rule, and where records.dat is kept.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/layout.h"
#include "gtk/best_times.h"
#include "gtk/dialogs.h"
#include "gtk/game_window.h"
#include "gtk/input.h"
#include "gtk/main_window.h"
#include "gtk/skin.h"
#include "tests/gtk/main_window_fixture.h"

namespace {

class NativeWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Drain();
    cairo_region_destroy(TakeRequests());
  }

  void TearDown() override {
    MainWindowTest::TearDown();
    EXPECT_FALSE(MainWindowOpen());
  }

  // What has been asked to be repainted since the last look; the look takes it.
  cairo_region_t* TakeRequests() {
    cairo_region_t* pending = gdk_window_get_update_area(gtk_widget_get_window(window_));
    return pending ? pending : cairo_region_create();
  }

  // Whether exactly `rects` were asked for since the last look.
  testing::AssertionResult Requested(const std::vector<Rect>& rects) {
    cairo_region_t* want = cairo_region_create();
    for (const Rect& r : rects) {
      const cairo_rectangle_int_t c = {r.left, r.top, r.right - r.left, r.bottom - r.top};
      cairo_region_union_rectangle(want, &c);
    }
    cairo_region_t* got = TakeRequests();
    const bool same = cairo_region_equal(want, got);
    std::string text;
    for (int i = 0; i < cairo_region_num_rectangles(got); ++i) {
      cairo_rectangle_int_t c;
      cairo_region_get_rectangle(got, i, &c);
      text += " (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") " +
              std::to_string(c.width) + "x" + std::to_string(c.height);
    }
    cairo_region_destroy(want);
    cairo_region_destroy(got);
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "repaint asked for:" << (text.empty() ? " nothing" : text);
  }
};

Rect ButtonRect(int b) {
  const ButtonPlace& p = kButtonPlaces[b];
  return {p.left, p.top, p.right, p.bottom};
}

const Rect kTimer = {kTimerLeft, kTimerTop, kTimerRight, kTimerBottom};
const Rect kWhole = {0, 0, kWindowWidth, kWindowHeight};

TEST_F(NativeWindow, EachChangeAsksForItsOwnRectanglesOnly) {
  StartGame(AsGameWindow(window_));
  EXPECT_TRUE(Requested({kGameArea})) << "new game";

  Tick(AsGameWindow(window_));
  EXPECT_TRUE(Requested({kTimer})) << "tick";
  EXPECT_EQ(gameState.elapsedSeconds, 1);

  // A tile next to the gap: the clicked cell (the new gap) and the old gap (the tile).
  const int gapCol = board.gapCol, gapRow = board.gapRow;
  const int col = gapCol > 0 ? gapCol - 1 : gapCol + 1;
  const Rect clicked = CellRect(col, gapRow);
  ASSERT_TRUE(OnLeftPress(window_, clicked.left + 25, clicked.top + 25));
  EXPECT_EQ(board.gapCol, col);
  EXPECT_TRUE(Requested({clicked, CellRect(gapCol, gapRow)})) << "move";

  // A tile that cannot slide, and the gap itself: taken, nothing drawn.
  const int farCol = col >= 2 ? 0 : 3;
  const int farRow = gapRow >= 2 ? 0 : 3;
  const Rect far = CellRect(farCol, farRow);
  EXPECT_TRUE(OnLeftPress(window_, far.left + 1, far.top + 1));
  EXPECT_TRUE(OnLeftPress(window_, clicked.left, clicked.top));
  EXPECT_TRUE(Requested({})) << "presses that move nothing";

  // The pointer's shape changes over the board; nothing is repainted for it.
  OnPointerMove(window_, far.left + 1, far.top + 1);
  OnPointerMove(window_, CellRect(gapCol, gapRow).left + 2, CellRect(gapCol, gapRow).top + 2);
  EXPECT_TRUE(Requested({})) << "pointer over the board";
}

TEST_F(NativeWindow, AHoverChangeAsksForTheButtonsItChanges) {
  struct Step {
    int x, y;
    std::vector<Rect> want;
  } steps[] = {
      {115, 20, {ButtonRect(AboutButton)}},
      {116, 21, {}},
      {200, 20, {ButtonRect(AboutButton), ButtonRect(CloseButton)}},
      {150, 5, {ButtonRect(CloseButton)}},
      {150, 100, {}},
  };
  for (const Step& s : steps) {
    OnPointerMove(window_, s.x, s.y);
    EXPECT_TRUE(Requested(s.want)) << "pointer at " << s.x << ", " << s.y;
  }
}

TEST_F(NativeWindow, ARepaintWithNoRectangleAsksForTheWholeWindow) {
  RequestRepaint(AsGameWindow(window_), nullptr);
  EXPECT_TRUE(Requested({kWhole}));
}

TEST_F(NativeWindow, APressOffTheButtonsAndTheBoardIsNotTheGames) {
  // It drags the window.
  EXPECT_FALSE(OnLeftPress(window_, 150, 5));
  EXPECT_FALSE(OnLeftPress(window_, 100, 100)) << "the board with no game running";
}

// The toolkit's keys and modifiers through the game's one table: the keypad's arrows and the
// arrows with Shift or Ctrl slide, with Alt or Super they are the desktop's; Ctrl+Esc closes.
TEST_F(NativeWindow, TheKeysAndModifiersAreTheGamesTable) {
  StartGame(AsGameWindow(window_));
  const struct {
    guint key, state;
    bool taken;
  } cases[] = {
      {GDK_KEY_KP_Left, 0, true},          {GDK_KEY_KP_Right, 0, true},
      {GDK_KEY_KP_Up, GDK_SHIFT_MASK, true}, {GDK_KEY_KP_Down, 0, true},
      {GDK_KEY_Left, GDK_CONTROL_MASK, true}, {GDK_KEY_Right, GDK_SHIFT_MASK, true},
      {GDK_KEY_Left, GDK_MOD1_MASK, false},  {GDK_KEY_Up, GDK_MOD1_MASK | GDK_SHIFT_MASK, false},
      {GDK_KEY_Down, GDK_SUPER_MASK, false}, {GDK_KEY_KP_Left, GDK_MOD1_MASK, false},
      {GDK_KEY_Escape, GDK_MOD1_MASK, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " with state " + std::to_string(c.state));
    // The gap inside the board, so that every arrow has a tile to slide.
    board.Reset();
    for (unsigned d : {MoveDown, MoveRight, MoveDown, MoveRight}) board.Move(d);
    const Board before = board;
    EXPECT_EQ(OnKeyPress(window_, c.key, c.state), c.taken);
    EXPECT_EQ(std::memcmp(board.cells, before.cells, sizeof board.cells) != 0, c.taken);
    EXPECT_TRUE(MainWindowOpen());
  }
  EXPECT_TRUE(OnKeyPress(window_, GDK_KEY_Escape, GDK_CONTROL_MASK));
  EXPECT_FALSE(MainWindowOpen());
}

TEST_F(NativeWindow, EscClosesTheWindowAndOtherKeysDoNothing) {
  EXPECT_FALSE(OnKeyPress(window_, GDK_KEY_Return, 0));
  EXPECT_TRUE(MainWindowOpen());
  EXPECT_TRUE(OnKeyPress(window_, GDK_KEY_Escape, 0));
  EXPECT_FALSE(MainWindowOpen());
}

// Runs the main loop for `milliseconds`.
void RunFor(int milliseconds) {
  const gint64 until = g_get_monotonic_time() + milliseconds * G_TIME_SPAN_MILLISECOND;
  while (g_get_monotonic_time() < until) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(5 * G_TIME_SPAN_MILLISECOND);
  }
}

// One timer, a tick a second, however many new games came before; once it stops, nothing
// ticks.
TEST_F(NativeWindow, TheClockTicksOnceASecondAfterANewGameDuringAGame) {
  StartGame(AsGameWindow(window_));
  RunFor(300);
  StartGame(AsGameWindow(window_));
  RunFor(2500);
  EXPECT_EQ(gameState.elapsedSeconds, 2);
  StopGameTimer(AsGameWindow(window_));
  RunFor(1500);
  EXPECT_EQ(gameState.elapsedSeconds, 2) << "a timer of the first game still ticks";
}

// An arrow of its own for each way a tile slides; the desktop's own pointer for no move, and
// before any.
TEST_F(NativeWindow, EachMoveHasItsArrowAndNoMoveTheDesktopsPointer) {
  GdkCursor* standard = PointerFor(NoMove);
  ASSERT_NE(standard, nullptr);
  for (int d = 0; d < static_cast<int>(NoMove); ++d) {
    ASSERT_NE(PointerFor(d), nullptr) << d;
    EXPECT_NE(PointerFor(d), standard) << d;
    for (int other = 0; other < d; ++other) EXPECT_NE(PointerFor(d), PointerFor(other)) << d;
  }
  EXPECT_EQ(PointerFor(-1), standard) << "before any move";
}

// --- the dialogs --------------------------------------------------------------------------

// Each dialog opens centred on the game's window, wherever that is on the screen.
TEST_F(NativeWindow, ADialogOpensCentredOnTheWindowAwayFromTheScreensCentre) {
  // Up and left of the screen's centre, with room around for the widest dialog.
  constexpr int kLeft = 300, kTop = 150;
  gtk_window_move(GTK_WINDOW(window_), kLeft, kTop);
  int x = 0, y = 0;
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while ((x != kLeft || y != kTop) && g_get_monotonic_time() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    gdk_window_get_root_origin(gtk_widget_get_window(window_), &x, &y);
  }
  ASSERT_EQ(x, kLeft);
  ASSERT_EQ(y, kTop);
  for (int id : {IDD_ABOUT, IDD_RESULTS, IDD_VICTORY, IDD_NAME}) {
    GtkWidget* dialog = NewDialog(id, window_);
    gtk_widget_show_all(dialog);
    while (!gtk_widget_get_mapped(dialog)) gtk_main_iteration();
    Drain();
    int dx, dy;
    gdk_window_get_root_origin(gtk_widget_get_window(dialog), &dx, &dy);
    const int width = gtk_widget_get_allocated_width(dialog);
    const int height = gtk_widget_get_allocated_height(dialog);
    EXPECT_LE(std::abs(dx + width / 2 - (kLeft + kWindowWidth / 2)), 1) << id;
    EXPECT_LE(std::abs(dy + height / 2 - (kTop + kWindowHeight / 2)), 1) << id;
    gtk_widget_destroy(dialog);
  }
}

void Collect(GtkWidget* widget, GType type, std::vector<GtkWidget*>* out) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) out->push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* c = children; c; c = c->next) Collect(static_cast<GtkWidget*>(c->data), type, out);
  g_list_free(children);
}

std::vector<std::string> Texts(GtkWidget* dialog, GType type) {
  std::vector<GtkWidget*> widgets;
  Collect(dialog, type, &widgets);
  std::vector<std::string> texts;
  for (GtkWidget* w : widgets) {
    texts.push_back(type == GTK_TYPE_BUTTON ? gtk_button_get_label(GTK_BUTTON(w))
                                            : gtk_label_get_text(GTK_LABEL(w)));
  }
  return texts;
}

struct DialogCase {
  int id;
  const char* caption;
  std::vector<std::string> buttons;
  std::vector<std::string> texts;  // some of its labels
};

TEST_F(NativeWindow, EachDialogHasItsCaptionTextsAndButtons) {
  const DialogCase cases[] = {
      {IDD_ABOUT, "About Zelvo", {"OK"}, {"Zelvo Version 1.0"}},
      {IDD_RESULTS, "Top Game Scores", {"OK"}, {"Top 10 results", "1.", "10."}},
      {IDD_VICTORY, "Victory!!!", {"OK"}, {"Congratulations - you've made this!"}},
      {IDD_NAME,
       "Top 10 result",
       {"OK", "Cancel"},
       {"You have a top ten result, so please enter your\nname below:"}},
  };
  for (const DialogCase& c : cases) {
    GtkWidget* dialog = NewDialog(c.id, window_);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), c.caption);
    EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog))) << c.caption;
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), GTK_WINDOW(window_)) << c.caption;
    EXPECT_EQ(Texts(dialog, GTK_TYPE_BUTTON), c.buttons) << c.caption;
    const std::vector<std::string> labels = Texts(dialog, GTK_TYPE_LABEL);
    for (const std::string& t : c.texts)
      EXPECT_NE(std::find(labels.begin(), labels.end(), t), labels.end()) << c.caption << ": " << t;
    gtk_widget_destroy(dialog);
  }
}

// Each dialog is the size of the Windows program's (its template in dialog units of its
// 8-point font), within a few pixels, its buttons inside its frame, and the default one
// marked.
TEST_F(NativeWindow, EachDialogHasTheWindowsSizeAndItsButtonsInsideItsFrame) {
  struct {
    int id, width, height;
    const char* defaultButton;
  } cases[] = {
      {IDD_ABOUT, 210, 133, "OK"},
      {IDD_RESULTS, 197, 245, "OK"},
      {IDD_VICTORY, 279, 98, "OK"},
      {IDD_NAME, 279, 133, "OK"},
  };
  constexpr int kSlack = 8;
  for (const auto& c : cases) {
    GtkWidget* dialog = NewDialog(c.id, window_);
    gtk_widget_show_all(dialog);
    while (!gtk_widget_get_mapped(dialog)) gtk_main_iteration();
    Drain();
    EXPECT_LE(std::abs(gtk_widget_get_allocated_width(dialog) - c.width), kSlack) << c.id;
    EXPECT_LE(std::abs(gtk_widget_get_allocated_height(dialog) - c.height), kSlack) << c.id;
    std::vector<GtkWidget*> frames, buttons;
    Collect(dialog, GTK_TYPE_FRAME, &frames);
    Collect(dialog, GTK_TYPE_BUTTON, &buttons);
    ASSERT_EQ(frames.size(), 1u) << c.id;
    GtkAllocation frame;
    gtk_widget_get_allocation(frames[0], &frame);
    for (GtkWidget* b : buttons) {
      GtkAllocation a;
      gtk_widget_get_allocation(b, &a);
      const char* label = gtk_button_get_label(GTK_BUTTON(b));
      EXPECT_TRUE(a.x > frame.x && a.y > frame.y && a.x + a.width < frame.x + frame.width &&
                  a.y + a.height < frame.y + frame.height)
          << c.id << " " << label;
      EXPECT_EQ(gtk_widget_has_default(b), std::string(label) == c.defaultButton)
          << c.id << " " << label;
    }
    gtk_widget_destroy(dialog);
  }
}

// The Results' name column is as wide as the Windows program's: a name of 18 characters shows
// whole, and only a longer one is cut, with an ellipsis.
TEST_F(NativeWindow, TheResultsShowAsMuchOfANameAsWindows) {
  std::strcpy(scoreTable.records[0].name, "Wilhelmina Quorvan");
  std::strcpy(scoreTable.records[1].name, "Wilhelmina Quorvane-Brightwater");
  GtkWidget* dialog = NewDialog(IDD_RESULTS, window_);
  gtk_widget_show_all(dialog);
  while (!gtk_widget_get_mapped(dialog)) gtk_main_iteration();
  Drain();
  std::vector<GtkWidget*> grids;
  Collect(dialog, GTK_TYPE_GRID, &grids);
  ASSERT_EQ(grids.size(), 1u);
  for (int row : {0, 1}) {
    GtkLabel* name = GTK_LABEL(gtk_grid_get_child_at(GTK_GRID(grids[0]), 1, row));
    EXPECT_EQ(pango_layout_is_ellipsized(gtk_label_get_layout(name)), row == 1)
        << gtk_label_get_text(name);
  }
  gtk_widget_destroy(dialog);
}

// The rows of the best times' grid: rank, name and time, each in its own column.
std::vector<std::vector<std::string>> ResultRows(GtkWidget* dialog) {
  std::vector<GtkWidget*> grids;
  Collect(dialog, GTK_TYPE_GRID, &grids);
  std::vector<std::vector<std::string>> rows;
  if (grids.size() != 1) return rows;
  for (int row = 0; row < kScoreCount; ++row) {
    rows.emplace_back();
    for (int col = 0; col < 3; ++col) {
      GtkWidget* cell = gtk_grid_get_child_at(GTK_GRID(grids[0]), col, row);
      rows.back().push_back(cell && GTK_IS_LABEL(cell) ? gtk_label_get_text(GTK_LABEL(cell)) : "?");
    }
  }
  return rows;
}

// Ten names of 31 letters above 0x7F (é, 0xE9 in the names' code page; 62 bytes each in UTF-8)
// reach the Results whole, each as typed, opened twice in one run.
TEST_F(NativeWindow, TheResultsOfTenLongNamesAboveAsciiHoldEachNameWhole) {
  for (int k = 0; k < kScoreCount; ++k) {
    std::memset(scoreTable.records[k].name, '\xE9', 31);
    scoreTable.records[k].name[31] = '\0';
    scoreTable.records[k].seconds = 100 + k;
  }
  std::string name;
  for (int i = 0; i < 31; ++i) name += "\xC3\xA9";
  for (int time = 0; time < 2; ++time) {
    GtkWidget* dialog = NewDialog(IDD_RESULTS, window_);
    const auto rows = ResultRows(dialog);
    ASSERT_EQ(rows.size(), 10u);
    for (int k = 0; k < kScoreCount; ++k)
      EXPECT_EQ(rows[k], (std::vector<std::string>{std::to_string(k + 1) + ".", name,
                                                   std::to_string(100 + k)}))
          << "row " << k;
    gtk_widget_destroy(dialog);
  }
}

TEST_F(NativeWindow, TheResultsShowTheTableInThreeColumns) {
  std::vector<std::vector<std::string>> want;
  for (int k = 1; k <= kScoreCount; ++k)
    want.push_back({std::to_string(k) + ".", "Quorvane", std::to_string(1000 * k)});
  GtkWidget* dialog = NewDialog(IDD_RESULTS, window_);
  EXPECT_EQ(ResultRows(dialog), want);
  gtk_widget_destroy(dialog);

  // Names in the Windows program's code page, and a line end inside a damaged name.
  std::strcpy(scoreTable.records[0].name, "Ren\xE9");
  std::strcpy(scoreTable.records[1].name, "two\nlines");
  scoreTable.records[2].seconds = -2147483647 - 1;
  dialog = NewDialog(IDD_RESULTS, window_);
  want[0][1] = "Ren\xC3\xA9";
  want[1][1] = "two lines";
  want[2][2] = "-2147483648";
  EXPECT_EQ(ResultRows(dialog), want);
  gtk_widget_destroy(dialog);
}

TEST_F(NativeWindow, TheNameEntryOpensWithTheLastNameSelectedAndEnterIsOk) {
  std::strcpy(gameState.lastName, "Ada L\xE9");
  GtkWidget* dialog = NewDialog(IDD_NAME, window_);
  std::vector<GtkWidget*> entries;
  Collect(dialog, GTK_TYPE_ENTRY, &entries);
  ASSERT_EQ(entries.size(), 1u);
  GtkEntry* entry = GTK_ENTRY(entries[0]);
  EXPECT_EQ(gtk_entry_get_max_length(entry), kNameLength);
  EXPECT_STREQ(gtk_entry_get_text(entry), "Ada L\xC3\xA9");
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(dialog)), GTK_WIDGET(entry));
  int start, end;
  ASSERT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);

  int response = 0;
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, int id, gpointer out) {
                     *static_cast<int*>(out) = id;
                   }),
                   &response);
  gtk_widget_activate(GTK_WIDGET(entry));
  // A button activated from the keyboard shows itself pressed for a moment before it clicks.
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (response == 0 && g_get_monotonic_time() < deadline)
    g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(response, GTK_RESPONSE_OK);
  gtk_widget_destroy(dialog);
}

TEST_F(NativeWindow, AnEmptyNameIsRefusedAndALongOneCut) {
  gameState.finishSeconds = 42;
  EXPECT_FALSE(AcceptName(""));
  EXPECT_EQ(scoreTable.records[0].seconds, 1000);
  EXPECT_STREQ(gameState.lastName, "");

  EXPECT_TRUE(AcceptName(" "));
  EXPECT_STREQ(scoreTable.records[0].name, " ");
  EXPECT_EQ(scoreTable.records[0].seconds, 42);

  gameState.finishSeconds = 43;
  EXPECT_TRUE(AcceptName(std::string(40, 'n').c_str()));
  EXPECT_EQ(std::string(scoreTable.records[1].name), std::string(29, 'n'));
  EXPECT_EQ(scoreTable.records[1].seconds, 43);
  EXPECT_EQ(std::string(gameState.lastName), std::string(29, 'n'));

  EXPECT_TRUE(AcceptName("Ren\xC3\xA9"));
  EXPECT_STREQ(gameState.lastName, "Ren\xE9");
}

// The save at exit merges the run's own entries into the table another copy of the game (the
// Windows one, say) saved in the meantime, and makes the data folder when it is not there.
TEST_F(NativeWindow, TheSaveKeepsAnotherCopysTimes) {
  char* home = g_dir_make_tmp("zelvo-gtk-XXXXXX", nullptr);
  ASSERT_NE(home, nullptr);
  const std::string data = std::string(home) + "/data";
  g_setenv("XDG_DATA_HOME", data.c_str(), TRUE);
  LoadBestTimes();
  EXPECT_EQ(std::string(scorePath), data + "/zelvo/records.dat");

  gameState.finishSeconds = 5;
  ASSERT_TRUE(AcceptName("Ada"));
  // Meanwhile another copy saved a table whose best is 3 seconds.
  ScoreTable other;
  std::strcpy(other.records[0].name, "Bo");
  other.records[0].seconds = 3;
  ASSERT_EQ(g_mkdir_with_parents((data + "/zelvo").c_str(), 0755), 0);
  other.Save(scorePath);

  SaveBestTimes();
  ScoreTable saved;
  ASSERT_EQ(saved.Load(scorePath), ScoreLoad::kLoaded);
  EXPECT_STREQ(saved.records[0].name, "Bo");
  EXPECT_EQ(saved.records[0].seconds, 3);
  EXPECT_STREQ(saved.records[1].name, "Ada");
  EXPECT_EQ(saved.records[1].seconds, 5);
  EXPECT_EQ(saved.records[2].seconds, 2000);

  // With no folder at all, the save makes it.
  g_setenv("XDG_DATA_HOME", (data + "/new").c_str(), TRUE);
  ResetGlobals();
  LoadBestTimes();
  SaveBestTimes();
  EXPECT_EQ(saved.Load((data + "/new/zelvo/records.dat").c_str()), ScoreLoad::kLoaded);

  g_unsetenv("XDG_DATA_HOME");
  const std::string clean = std::string("rm -rf '") + home + "'";
  EXPECT_EQ(std::system(clean.c_str()), 0);
  g_free(home);
}

// A relative HOME is ignored: the home comes from the password database.
TEST(DataScorePath, TheHomeIsAFullPath) {
  const char* saved = g_getenv("HOME");
  const std::string before = saved ? saved : "";
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const struct {
    const char* home;  // HOME; null: unset
    std::string want;
  } cases[] = {
      {"/home/p", "/home/p"},
      {"relative/home", entry->pw_dir},
      {"", entry->pw_dir},
      {nullptr, entry->pw_dir},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home ? c.home : "unset");
    if (c.home)
      g_setenv("HOME", c.home, TRUE);
    else
      g_unsetenv("HOME");
    ASSERT_NE(HomeFolder(), nullptr);
    EXPECT_EQ(std::string(HomeFolder()), c.want);
  }
  if (saved)
    g_setenv("HOME", before.c_str(), TRUE);
  else
    g_unsetenv("HOME");
}

TEST(DataScorePath, TheDataFolderOfTheEnvironment) {
  const std::string longest(kScorePathSize - sizeof "/zelvo/records.dat", 'd');
  struct {
    const char* dataHome;
    const char* home;
    const char* want;
  } cases[] = {
      {"/data", "/home/p", "/data/zelvo/records.dat"},
      {nullptr, "/home/p", "/home/p/.local/share/zelvo/records.dat"},
      {"", "/home/p", "/home/p/.local/share/zelvo/records.dat"},
      {"relative/data", "/home/p", "/home/p/.local/share/zelvo/records.dat"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    char path[kScorePathSize];
    EXPECT_EQ(BuildDataScorePath(c.dataHome, c.home, path), c.want[0] != '\0');
    EXPECT_STREQ(path, c.want);
  }
  char path[kScorePathSize];
  const std::string fits = "/" + longest.substr(1);
  EXPECT_TRUE(BuildDataScorePath(fits.c_str(), nullptr, path));
  const std::string tooLong = fits + "d";
  EXPECT_FALSE(BuildDataScorePath(tooLong.c_str(), nullptr, path));
  EXPECT_STREQ(path, "");
}

}  // namespace
