"""The rules tools/mutate/mutate.py breaks: one edit each, of a rule that a player, a stored
records.dat or the game's documented numbers would notice.

An edit names the part of the game it breaks, the rule in a few words, one file, the exact
text it replaces (which must be in the file exactly once) and its replacement, and the tests
that can notice: (preset, ctest name pattern) pairs, cheapest first, each run only when the
one before passed. The tests of the
portable code run natively in seconds; the window's and the end-to-end ones need the Windows
build and Wine, or the linux build (the native program) and a display.
"""

import collections

# `unseen`, when given, says why no test can notice the edit: it changes nothing a player, the
# file or the numbers show (the listing keeps such edits apart from the ones missed).
Edit = collections.namedtuple("Edit", "name part rule path old new tiers unseen",
                              defaults=(None,))

NATIVE_PUZZLE = ("native", "^puzzle$")
NATIVE_SCORES = ("native", "^scores$")
NATIVE_LAYOUT = ("native", "^(layout|results_text)$")
UI = ("windows", "^ui$")
E2E_GAME = ("windows", "^e2e_game$")
E2E_INPUT = ("windows", "^(e2e_shared_window|e2e_shared_board|e2e_window)$")
E2E_WINDOW = ("windows", "^(e2e_window|e2e_shared_window)$")
E2E_KEYS = ("windows", "^e2e_shared_keys$")
E2E_DIALOGS = ("windows", "^e2e_dialogs$")
E2E_OPENBOX = ("windows", "^e2e_openbox$")
E2E_SAVES = ("windows", "^e2e_saves$")
FUZZ = ("fuzz", "^score_load_fuzz$")
NATIVE_PICTURES = ("native", "^pictures$")
GTK = ("linux", "^gtk_window$")
GTK_E2E_WINDOW = ("linux", "^(gtk_e2e_window|gtk_e2e_shared_window)$")
GTK_E2E_INPUT = ("linux", "^(gtk_e2e_shared_window|gtk_e2e_shared_board)$")
GTK_E2E_KEYS = ("linux", "^gtk_e2e_shared_keys$")
GTK_E2E_OPENBOX = ("linux", "^gtk_e2e_openbox$")

EDITS = [
    # Board: the solved order, the moves and their bounds, the pointer's direction rule.
    Edit("solved-layout", "board", "the solved order is 1..15 row by row, gap last",
         "game/board.cpp", "3, 7, 11, 15, 4, 8, 12, 0}", "3, 7, 11, 15, 8, 4, 12, 0}",
         [NATIVE_PUZZLE, E2E_GAME]),
    Edit("move-down-bound", "board", "MoveDown is refused with the gap in row 0",
         "game/board.cpp", "if (gapRow <= 0) return false;", "if (gapRow < 0) return false;",
         [NATIVE_PUZZLE]),
    Edit("move-left-bound", "board", "MoveLeft is refused with the gap in column 3",
         "game/board.cpp", "if (gapCol >= kBoardSize - 1) return false;",
         "if (gapCol > kBoardSize - 1) return false;", [NATIVE_PUZZLE]),
    Edit("no-move-result", "board", "Move(NoMove) changes nothing and still tests the order",
         "game/board.cpp", "    default:\n      break;", "    default:\n      return false;",
         [NATIVE_PUZZLE]),
    Edit("direction-down", "board", "the tile above the gap slides down",
         "game/board.cpp", "if (gapRow - row == 1) return MoveDown;",
         "if (gapRow - row == 1) return MoveUp;", [NATIVE_PUZZLE, E2E_INPUT]),
    Edit("direction-far", "board", "a tile two cells from the gap in its row does not move",
         "game/board.cpp", "if (gapCol - col == -1) return MoveLeft;",
         "if (gapCol - col <= -1) return MoveLeft;", [NATIVE_PUZZLE, E2E_INPUT]),

    # Shuffle and random source: the generator's constants and the scramble's arithmetic.
    Edit("rand-multiplier", "scramble", "the generator multiplies by 214013",
         "game/rand_gen.cpp", "214013u", "214011u", [NATIVE_PUZZLE]),
    Edit("rand-bits", "scramble", "a draw is bits 16 to 30 of the state",
         "game/rand_gen.cpp", "& 0x7FFF", "& 0xFFFF", [NATIVE_PUZZLE]),
    Edit("scramble-divisor", "scramble", "a draw is divided by 8191; only draws of 32764 on give NoMove",
         "game/board.cpp", "kDrawDivisor = 8191;", "kDrawDivisor = 8192;", [NATIVE_PUZZLE]),
    Edit("scramble-moves", "scramble", "a scramble is 200 draws",
         "game/board.cpp", "kScrambleMoves = 200;", "kScrambleMoves = 199;", [NATIVE_PUZZLE]),

    # Game state: the timer's period, the count, the time kept, what is repainted and asked.
    Edit("tick-period", "game", "the timer ticks every 1000 ms",
         "game/game_state.h", "kTickMilliseconds = 1000;", "kTickMilliseconds = 2000;",
         [NATIVE_PUZZLE, E2E_GAME]),
    Edit("start-count", "game", "a new game counts from 0",
         "game/game_state.cpp", "gameState.running = true;\n  gameState.elapsedSeconds = 0;",
         "gameState.running = true;", [NATIVE_PUZZLE]),
    Edit("finish-time", "game", "the time recorded is the ticks before the solving click",
         "game/game_state.cpp", "gameState.finishSeconds = gameState.elapsedSeconds;",
         "gameState.finishSeconds = gameState.elapsedSeconds + 1;", [NATIVE_PUZZLE, E2E_GAME]),
    Edit("finish-repaint", "game", "the end of a game hides the board: the whole window repaints",
         "game/game_state.cpp", "RequestRepaint(window, nullptr);",
         "RequestRepaint(window, &kGameArea);", [NATIVE_PUZZLE, E2E_GAME]),

    # Score table: the defaults, who qualifies, where an equal time goes, names' old tails.
    Edit("default-name", "table", "the default entries are named Quorvane",
         "scores/score_table.cpp", 'kDefaultName[] = "Quorvane";', 'kDefaultName[] = "Quorvan";',
         [NATIVE_SCORES]),
    Edit("default-times", "table", "the default times are 1000 to 10000",
         "scores/score_table.cpp", "records[k].seconds = 1000 * (k + 1);",
         "records[k].seconds = 1000 * (k + 2);", [NATIVE_SCORES]),
    Edit("qualifies-strict", "table", "a time equal to the tenth does not qualify",
         "scores/score_table.cpp", "return seconds < records[kScoreCount - 1].seconds;",
         "return seconds <= records[kScoreCount - 1].seconds;", [NATIVE_SCORES, NATIVE_PUZZLE]),
    Edit("insert-after-equal", "table", "a time equal to an entry goes after it",
         "scores/score_table.cpp", "!(seconds < records[i].seconds)",
         "!(seconds <= records[i].seconds)", [NATIVE_SCORES]),
    Edit("insert-keeps-tail", "table", "a shorter name keeps the old name's bytes after its NUL",
         "scores/score_table.cpp", "  std::memmove(field, text, length);",
         "  std::memset(field, 0, kScoreNameSize);\n  std::memmove(field, text, length);",
         [NATIVE_SCORES]),

    # Score file: the line-end translation both ways, the byte order, the file's name and place.
    Edit("write-translation", "file", "a 0A byte is written as 0D 0A",
         "scores/score_file.cpp", "if (data[i] == kLF) out[n++] = kCR;", "",
         [NATIVE_SCORES, E2E_WINDOW]),
    Edit("read-lone-cr", "file", "a 0D not followed by 0A is data",
         "scores/score_file.cpp", "data[in] == kCR && in + 1 < size && data[in + 1] == kLF",
         "data[in] == kCR && in + 1 < size", [NATIVE_SCORES]),
    Edit("little-endian", "file", "a time is stored little-endian",
         "scores/score_file.cpp", "static_cast<unsigned char>(bits >> (8 * b));",
         "static_cast<unsigned char>(bits >> (8 * (3 - b)));", [NATIVE_SCORES]),
    Edit("file-name", "file", "the file is records.dat",
         "scores/score_path.cpp", 'kScoreFileName[] = "records.dat";',
         'kScoreFileName[] = "record.dat";', [NATIVE_SCORES, E2E_WINDOW]),
    Edit("path-keeps-backslash", "file", "the path keeps the folder's last backslash",
         "scores/score_path.cpp", "directory = length + 1;", "directory = length;",
         [NATIVE_SCORES]),
    Edit("save-at-exit", "file", "the table is written when the game ends",
         "win32/main.cpp", "  SaveScores(scoreTable, newEntries, scorePath);\n  return", "  return",
         [E2E_WINDOW]),
    Edit("in-place-truncates", "file", "a save in place never empties the file before it writes",
         "scores/score_file.cpp", "WriteAll(file, data, size, steps) && steps.Cut(file, size) &&",
         "steps.Cut(file, 0) && WriteAll(file, data, size, steps) && steps.Cut(file, size) &&",
         [NATIVE_SCORES, E2E_SAVES]),
    Edit("in-place-not-cut", "file", "a save in place cuts the file back to the table",
         "scores/score_file.cpp", "WriteAll(file, data, size, steps) && steps.Cut(file, size) &&",
         "WriteAll(file, data, size, steps) &&", [NATIVE_SCORES, E2E_SAVES]),
    Edit("read-only-kept", "file", "a read-only records.dat is never replaced or written",
         "scores/score_file.cpp", "  if (steps.IsReadOnly(path)) return false;\n", "",
         [NATIVE_SCORES, E2E_SAVES]),
    Edit("merge-new-entries", "file", "a save enters the run's own new times into the file as found",
         "scores/run_scores.cpp", "for (int k = 0; k < entries.count; ++k)",
         "for (int k = 0; k < 0; ++k)", [NATIVE_SCORES, E2E_SAVES]),
    Edit("merge-unreadable", "file", "nothing is written over a records.dat that cannot be read",
         "scores/run_scores.cpp",
         "      case ScoreLoad::kUnreadable:\n        ReleaseTempFile(temp, steps);\n        return false;",
         "      case ScoreLoad::kUnreadable:\n        ReleaseTempFile(temp, steps);", [NATIVE_SCORES]),
    Edit("merge-once", "file", "a time the save has written is not entered again by a later save",
         "scores/run_scores.cpp", "  entries = NewEntries();\n", "", [NATIVE_SCORES]),

    # Start-up: the centred window, its class and style.
    Edit("window-centred", "start", "the window opens centred on the desktop",
         "win32/main_window.cpp", "(desktop.right - kWindowWidth) / 2,",
         "(desktop.right - kWindowWidth) / 2 + 1,", [UI, E2E_WINDOW]),
    Edit("class-name", "start", 'the window class is "MYZelvo"',
         "game/texts.h", 'TXT_CLASS_NAME "MYZelvo"', 'TXT_CLASS_NAME "MYZelvoX"',
         [UI, E2E_WINDOW]),
    Edit("window-system-menu", "start", "the window has a system menu (Alt+F4 closes it)",
         "win32/main_window.cpp", "WS_POPUP | WS_CLIPSIBLINGS | WS_SYSMENU",
         "WS_POPUP | WS_CLIPSIBLINGS", [UI, E2E_WINDOW]),

    # Skin and painting: the timer text, its box, the tiles, what a repaint shows.
    Edit("timer-format", "skin", 'the timer reads "Time elapsed - N"',
         "game/scene.h", '"Time elapsed - %d"', '"Time elapsed: %d"', [NATIVE_PUZZLE, UI]),
    Edit("timer-colour", "skin", "the timer text sits on RGB(164, 110, 32)",
         "game/layout.h", "kTimerTextBackground = 0x206EA4;", "kTimerTextBackground = 0x206EA5;",
         [NATIVE_PUZZLE, UI, E2E_INPUT]),
    Edit("timer-centred", "skin", "the timer text is centred in its strip",
         "win32/skin.cpp", "DT_SINGLELINE | DT_VCENTER | DT_CENTER", "DT_SINGLELINE | DT_VCENTER",
         [UI]),
    Edit("idle-no-tiles", "skin", "no tiles and no timer text are drawn between games",
         "game/scene.cpp", "  if (!gameState.running) return;\n", "",
         [NATIVE_PUZZLE, UI, E2E_WINDOW]),
    Edit("tile-source", "skin", "tile v comes from its square of the sheet",
         "game/scene.cpp", "kCellPixels * ((v - 1) % kBoardSize)", "kCellPixels * (v % kBoardSize)",
         [NATIVE_PUZZLE, UI, E2E_INPUT]),
    Edit("paint-buttons-normal", "skin", "a repaint shows every button normal, the hovered too",
         "game/scene.cpp", "DrawButton(canvas, i, i == litButton);",
         "DrawButton(canvas, i, i == inputState.hoverButton);", [NATIVE_PUZZLE, UI, E2E_INPUT]),
    Edit("move-redraw", "skin", "a move draws the tile that moved into the old gap",
         "game/scene.cpp", "DrawTile(canvas, change.oldGapCol, change.oldGapRow);",
         "DrawTile(canvas, change.oldGapCol, change.oldGapRow);\n"
         "      DrawTile(canvas, change.oldGapCol, change.oldGapRow == 0 ? 1 : 0);",
         [NATIVE_PUZZLE, UI, E2E_INPUT]),

    # Pointer and keyboard: hit areas, the drag, the pointer shapes, Esc, the buttons' acts.
    Edit("button-right-edge", "input", "a button's right edge pixel still hits it",
         "game/layout.cpp", "b.left <= x && x <= b.right", "b.left <= x && x < b.right",
         [NATIVE_LAYOUT, E2E_INPUT]),
    Edit("board-right-edge", "input", "x = 210 is off the board",
         "game/layout.cpp", "x >= kBoardLeft + kBoardPixels", "x > kBoardLeft + kBoardPixels",
         [NATIVE_LAYOUT, UI, E2E_INPUT]),
    Edit("drag-to-front", "input", "a drag brings the window to the front",
         "win32/input.cpp", "screen.y - inputState.dragOffset.y, 0, 0, SWP_NOSIZE);",
         "screen.y - inputState.dragOffset.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);",
         [UI, E2E_INPUT, E2E_OPENBOX]),
    Edit("drag-keeps-z-order", "input", "a drag brings the window to the front",
         "win32/input.cpp", "screen.y - inputState.dragOffset.y, 0, 0, SWP_NOSIZE);",
         "screen.y - inputState.dragOffset.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);",
         [UI, E2E_INPUT],
         "SetWindowPos without SWP_NOACTIVATE activates a top-level window and brings it to the "
         "top whatever SWP_NOZORDER says, so the window still comes to the front"),
    Edit("drag-offset", "input", "the point grabbed stays under the pointer",
         "win32/input.cpp", "screen.x - inputState.dragOffset.x,",
         "screen.x - inputState.dragOffset.x + 1,", [UI, E2E_INPUT]),
    Edit("drag-ends-on-release", "input", "releasing the button ends the drag",
         "win32/input.cpp", "  ReleaseCapture();\n  PointerRelease();",
         "  ReleaseCapture();", [UI, E2E_INPUT],
         "ReleaseCapture takes the capture away, and losing the capture ends a drag too "
         "(WM_CAPTURECHANGED), so the release still ends it"),
    Edit("release-frees-capture", "input", "releasing the button frees the mouse",
         "win32/input.cpp", "  ReleaseCapture();\n  PointerRelease();",
         "  PointerRelease();", [UI, E2E_INPUT]),
    Edit("cursor-table", "input", "the tile above the gap shows the down arrow (137)",
         "game/layout.h", "{IDCUR_ARROW_DOWN, IDCUR_ARROW_LEFT,", "{IDCUR_ARROW_LEFT, IDCUR_ARROW_DOWN,",
         [UI, E2E_INPUT]),
    Edit("far-tile-press", "input", "a press on a tile not next to the gap does nothing",
         "game/input.cpp", "  if (d == NoMove) return;\n", "", [NATIVE_PUZZLE, UI, E2E_INPUT]),
    Edit("escape-closes", "input", "Esc closes the window",
         "win32/input.cpp", "{0, VK_ESCAPE, VK_LEFT,", "{0, VK_RETURN, VK_LEFT,",
         [UI, E2E_WINDOW]),
    Edit("arrow-keys", "input", "Left slides the tile right of the gap",
         "win32/input.cpp", "VK_LEFT, VK_RIGHT,", "VK_RIGHT, VK_LEFT,", [UI, E2E_KEYS]),
    Edit("minimise", "input", "Minimise minimises the window",
         "win32/input.cpp", "ShowWindow(window, SW_MINIMIZE);", "ShowWindow(window, SW_HIDE);",
         [UI, E2E_INPUT, E2E_OPENBOX]),

    # Dialogs: the name's length, the empty name, the last name, Cancel, centring, the rows.
    Edit("name-length", "dialogs", "a name keeps at most 29 characters",
         "game/names.h", "kNameLength = 29;", "kNameLength = 30;", [NATIVE_PUZZLE, UI, E2E_GAME]),
    Edit("empty-name-text", "dialogs", "an empty name is answered \"You haven't entered your name!\"",
         "game/texts.h", "\"You haven't entered your name!\"", "\"You haven't entered a name!\"",
         [UI]),
    Edit("last-name-kept", "dialogs", "the name dialog opens with the name accepted last",
         "game/names.cpp", "  std::memcpy(gameState.lastName, name, length + 1);\n", "",
         [NATIVE_PUZZLE, UI, E2E_GAME]),
    Edit("cancel-records-nothing", "dialogs", "Cancel records nothing",
         "win32/dialogs.cpp", "      if (LOWORD(wParam) == IDCANCEL) {\n        EndDialog(dialog, IDCANCEL);",
         "      if (LOWORD(wParam) == IDCANCEL) {\n        AcceptName(dialog);", [UI, E2E_GAME]),
    Edit("dialog-centred", "dialogs", "a dialog opens centred on its owner",
         "game/layout.cpp", "{(w.left + p.right + p.left - w.right) / 2,",
         "{(w.left + p.right + p.left - w.right) / 2 + 1,", [NATIVE_LAYOUT, UI]),
    Edit("name-control-bytes", "dialogs", "a name's control bytes (0x7F too) show as spaces",
         "game/results_text.cpp", "return u < 0x20 || u == 0x7F ? ' ' : c;", "return u < 0x20 ? ' ' : c;",
         [NATIVE_LAYOUT, FUZZ]),
    Edit("negative-time-text", "dialogs", "a negative time is listed with its minus sign",
         "game/decimal.cpp", "  if (value < 0) out[n++] = '-';\n", "",
         [NATIVE_LAYOUT, E2E_DIALOGS]),

    # Windows operations: what the window layer passes to the system.
    Edit("system-timer-period", "calls", "SetTimer is given the game's period",
         "win32/window_ops.cpp", "static_cast<UINT>(milliseconds)", "2000u", [UI, E2E_GAME]),
    Edit("repaint-no-erase", "calls", "repaints do not erase the background first",
         "win32/window_ops.cpp", "InvalidateRect(AsHwnd(window), &rect, FALSE);",
         "InvalidateRect(AsHwnd(window), &rect, TRUE);", [UI, E2E_INPUT]),

    # The native program: its clock, its timer strip, its pointer, its dialogs, its keys, its
    # code page, its window.
    Edit("gtk-timer-period", "native", "the native clock ticks every 1000 ms",
         "gtk/window_ops.cpp", "timerPeriod = gint64{milliseconds} * 1000;",
         "timerPeriod = gint64{milliseconds} * 2000;", [GTK]),
    Edit("gtk-one-timer", "native", "a new game during a game leaves one timer running",
         "gtk/window_ops.cpp", "  StopGameTimer(window);\n  timerStart =", "  timerStart =", [GTK]),
    Edit("gtk-timer-text", "native", "the timer strip shows the count",
         "gtk/skin.cpp", "pango_layout_set_text(layout, timer.text, -1);",
         "pango_layout_set_text(layout, timer.format, -1);", [GTK, GTK_E2E_INPUT]),
    Edit("gtk-timer-colour", "native", "the timer text sits on RGB(164, 110, 32)",
         "gtk/skin.cpp", "(timer.background & 0xFF) / 255.0,",
         "((timer.background >> 16) & 0xFF) / 255.0,",
         [GTK, GTK_E2E_INPUT]),
    Edit("gtk-timer-centred", "native", "the timer text is centred in its strip",
         "gtk/skin.cpp", "const int x = box.left + (box.right - box.left - width) / 2;",
         "const int x = box.left;", [GTK, GTK_E2E_INPUT]),
    Edit("gtk-hover-lit", "native", "the button under the pointer is drawn lit",
         "gtk/skin.cpp", "PaintScene(&canvas, lit);", "PaintScene(&canvas, -1);",
         [GTK, GTK_E2E_WINDOW]),
    Edit("gtk-standard-pointer", "native", "away from the four arrows the pointer is the desktop's",
         "gtk/skin.cpp", "dir >= 0 && dir < static_cast<int>(NoMove) ? dir : static_cast<int>(NoMove)",
         "dir < static_cast<int>(NoMove) ? dir : static_cast<int>(NoMove)", [GTK, GTK_E2E_INPUT]),
    Edit("gtk-change-areas", "native", "a move repaints both its cells",
         "gtk/skin.cpp", "for (int i = 0; i < change.areaCount; ++i)",
         "for (int i = 0; i + 1 < change.areaCount; ++i)", [GTK, GTK_E2E_INPUT]),
    Edit("gtk-dialog-centred", "native", "a dialog opens centred on the game's window",
         "gtk/dialogs.cpp", "gtk_window_set_position(w, GTK_WIN_POS_CENTER_ON_PARENT);",
         "gtk_window_set_position(w, GTK_WIN_POS_CENTER);", [GTK, GTK_E2E_OPENBOX]),
    Edit("gtk-name-length", "native", "the name entry takes at most 29 characters",
         "gtk/dialogs.cpp", "gtk_entry_set_max_length(GTK_ENTRY(entry), kNameLength);",
         "gtk_entry_set_max_length(GTK_ENTRY(entry), kNameLength + 2);", [GTK, GTK_E2E_OPENBOX]),
    Edit("gtk-empty-name-stays", "native", "an empty name leaves the name entry open",
         "gtk/dialogs.cpp", "      ShowEmptyNameMessage(GTK_WIDGET(dialog));\n      return;",
         "      ShowEmptyNameMessage(GTK_WIDGET(dialog));", [GTK, GTK_E2E_OPENBOX]),
    Edit("gtk-victory-then-name", "native", "closing Victory opens the name entry",
         "gtk/dialogs.cpp", "if (MainWindowOpen()) VictoryClosed(",
         "if (!MainWindowOpen()) VictoryClosed(", [GTK, GTK_E2E_OPENBOX]),
    Edit("gtk-results-columns", "native", "the best times list names then times",
         "gtk/dialogs.cpp", "Label(row.time, 1, GTK_JUSTIFY_RIGHT), 2, rank",
         "Label(row.name, 1, GTK_JUSTIFY_RIGHT), 2, rank", [GTK]),
    Edit("gtk-escape", "native", "Esc closes the native window",
         "gtk/input.cpp", "0, GDK_KEY_Escape, GDK_KEY_Left,", "0, GDK_KEY_Return, GDK_KEY_Left,",
         [GTK, GTK_E2E_WINDOW]),
    Edit("gtk-arrow-keys", "native", "Left slides the tile right of the gap",
         "gtk/input.cpp", "GDK_KEY_Left, GDK_KEY_Right,", "GDK_KEY_Right, GDK_KEY_Left,",
         [GTK, GTK_E2E_KEYS]),
    Edit("key-left", "input", "Left slides the tile right of the gap",
         "game/input.cpp", "{KeyLeft, 1, 0},", "{KeyLeft, -1, 0},", [NATIVE_PUZZLE, GTK_E2E_KEYS]),
    Edit("gtk-minimise", "native", "Minimise iconifies the native window",
         "gtk/input.cpp", "gtk_window_iconify(GTK_WINDOW(window));", "gtk_widget_hide(window);",
         [GTK, GTK_E2E_OPENBOX]),
    Edit("gtk-save-at-exit", "native", "the native program saves the table when it ends",
         "gtk/main.cpp", "  SaveBestTimes();\n  FreeSkin();", "  FreeSkin();", [GTK, GTK_E2E_WINDOW]),
    Edit("gtk-undecorated", "native", "the native window has no frame or caption",
         "gtk/main_window.cpp", "gtk_window_set_decorated(w, FALSE);",
         "gtk_window_set_decorated(w, TRUE);", [GTK, GTK_E2E_WINDOW, GTK_E2E_OPENBOX]),
    Edit("code-page-table", "native", "byte 0x83 of a name is U+0192",
         "game/code_page.cpp", "0x20AC,     kUndefined, 0x201A, 0x0192,",
         "0x20AC,     kUndefined, 0x201A, 0x0193,", [NATIVE_PICTURES]),
]
