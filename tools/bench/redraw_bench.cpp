// The main window's redraws, timed side by side in one process: a tile press, a timer tick,
// a hover change and a full paint of the real window (the game's own window code and skin,
// the window made by CreateMainWindow), interleaved (each round runs every operation once, in
// a freshly shuffled order) and read with QueryPerformanceCounter. The pixels each one copies
// are counted, not assumed: a counting pass routes the window code's GDI and USER calls
// through counting wrappers (tests/ui/draw_calls.h, which rewrites this program's own import
// table), and the timed pass runs with the table put back. Prints Markdown; scripts/bench
// runs it.
//
//   redraw_bench.exe [rounds]      (default 3000 rounds of the four operations)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "game/globals.h"
#include "game/layout.h"
#include "tests/ui/draw_calls.h"
#include "win32/input.h"
#include "win32/instance.h"
#include "win32/main_window.h"

namespace {

// ---------------------------------------------------------------------------------------
// The window and the four operations.

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "redraw_bench: %s\n", what);
  std::fflush(stderr);
  std::exit(2);
}

HWND window;

// Dispatches what is waiting in the queue, except the game's own timer ticks: the benchmark
// sends its ticks itself. Never timed.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_TIMER && msg.hwnd == window) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

LPARAM ClientPoint(int x, int y) { return MAKELPARAM(x, y); }

LPARAM ButtonCenter(int button) {
  const ButtonPlace& b = kButtonPlaces[button];
  return ClientPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

LPARAM CellCenter(int col, int row) {
  return ClientPoint(kBoardLeft + kCellPixels * col + kCellPixels / 2,
                     kBoardTop + kCellPixels * row + kCellPixels / 2);
}

// The two cells the presses alternate between: a tile next to the gap, and the gap it slides
// into. Sliding it there and back keeps two layouts, neither of them solved.
int pressCell[2][2];
int nextPress = 0;

bool ChooseCells() {
  if (board.IsSolved()) return false;
  const int gc = board.gapCol, gr = board.gapRow;
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& s : steps) {
    const int c = gc + s[0], r = gr + s[1];
    if (c < 0 || c >= kBoardSize || r < 0 || r >= kBoardSize) continue;
    Board probe = board;
    const MoveDir d = probe.DirectionFor(c, r);
    if (d == NoMove || probe.Move(d)) continue;  // not a move, or it would solve
    pressCell[0][0] = c;
    pressCell[0][1] = r;
    pressCell[1][0] = gc;
    pressCell[1][1] = gr;
    return true;
  }
  return false;
}

void Press() {
  const int* cell = pressCell[nextPress];
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, CellCenter(cell[0], cell[1]));
}

// After a press: the tile must have slid (the pressed cell is the gap now) and the board
// must still be unsolved, so that no Victory dialog can open.
void CheckPress() {
  const int* cell = pressCell[nextPress];
  if (board.gapCol != cell[0] || board.gapRow != cell[1]) Fail("a press did not slide its tile");
  if (board.IsSolved() || !gameState.running) Fail("a press ended the game");
  nextPress ^= 1;
}

void TimerTick() { SendMessageA(window, WM_TIMER, 0, 0); }
void CheckTick() {}

const int kHoverButtons[2] = {NewGameButton, ResultsButton};
int nextHover = 0;

void Hover() { SendMessageA(window, WM_MOUSEMOVE, 0, ButtonCenter(kHoverButtons[nextHover])); }
void CheckHover() {
  if (inputState.hoverButton != kHoverButtons[nextHover])
    Fail("a pointer move did not change the highlight");
  nextHover ^= 1;
}

void FullPaint() {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}
void CheckPaint() {
  if (GetUpdateRect(window, nullptr, FALSE))
    Fail("the window still needs painting after a full paint");
}

struct Operation {
  const char* name;
  const char* how;
  void (*run)();
  void (*check)();
  std::vector<double> micros;
  // The same times, split by the operation that ran just before.
  std::vector<double> afterOperation[4];
  // From the counting passes: the calls and copies of the last run, the range of the pixels
  // copied, and the time spent in each kind of call over the first pass.
  DrawCallTally counted;
  long long minPixels = -1, maxPixels = -1;
  LONGLONG callTicks[kDrawCallKinds] = {};
  LONGLONG wholeTicks = 0;
  int timedRuns = 0;
  long sleeps = 0;
};

Operation operations[] = {
    {"tile press",
     "WM_LBUTTONDOWN on a tile next to the gap, the move's change included",
     Press,
     CheckPress,
     {},
     {},
     {}},
    {"timer tick", "WM_TIMER", TimerTick, CheckTick, {}, {}, {}},
    {"hover change", "WM_MOUSEMOVE from one button to another", Hover, CheckHover, {}, {}, {}},
    {"full paint",
     "InvalidateRect(whole window, FALSE) + UpdateWindow, game running",
     FullPaint,
     CheckPaint,
     {},
     {},
     {}},
};
constexpr int kOperations = sizeof operations / sizeof operations[0];
static_assert(kOperations ==
              sizeof operations[0].afterOperation / sizeof operations[0].afterOperation[0]);
constexpr int kFullPaint = 3;
// Rounds of the first counting pass, which also times the calls one by one.
constexpr int kCountedRounds = 200;

LARGE_INTEGER frequency;

double Micros(LONGLONG ticks) {
  return 1e6 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// The times this thread went to sleep (its voluntary context switches), read from Linux's
// /proc through Wine's drive Z:, or -1 when that cannot be read (not under Wine). A thread of
// a Wine program sleeps above all while it waits for the Wine server's reply to a request, so
// the count tells the server round trips an operation makes.
class SleepCounter {
 public:
  SleepCounter()
      : file_(CreateFileA("Z:\\proc\\thread-self\\status", GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)) {
  }
  ~SleepCounter() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  SleepCounter(const SleepCounter&) = delete;
  SleepCounter& operator=(const SleepCounter&) = delete;

  long Read() {
    if (file_ == INVALID_HANDLE_VALUE) return -1;
    SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
    DWORD got = 0;
    if (!ReadFile(file_, buffer_, sizeof buffer_ - 1, &got, nullptr)) return -1;
    buffer_[got] = '\0';
    const char* line = std::strstr(buffer_, "\nvoluntary_ctxt_switches:");
    return line ? std::atol(line + std::strlen("\nvoluntary_ctxt_switches:")) : -1;
  }

 private:
  HANDLE file_;
  char buffer_[4096];
};

SleepCounter* sleeps;
// Sleeps counted between two readings with nothing in between: what reading costs itself.
long sleepReadingCost = 0;

// Each operation `repeats` times with its calls counted (and, when `timeCalls`, the time
// spent in them and the thread's sleeps added up), in a shuffled order as in the timed pass.
void CountPass(int repeats, bool timeCalls) {
  const char* missing = nullptr;
  if (!StartCountingDrawCalls(false, &missing)) {
    std::fprintf(stderr, "redraw_bench: %s is not in the import table\n", missing);
    Fail("cannot count the window's GDI calls");
  }
  std::mt19937 shuffler(2);
  int order[kOperations];
  for (int i = 0; i < kOperations; ++i) order[i] = i;
  for (int i = 0; i < repeats; ++i) {
    std::shuffle(order, order + kOperations, shuffler);
    for (int j = 0; j < kOperations; ++j) {
      Operation& op = operations[order[j]];
      Pump();
      drawCallTally = DrawCallTally();
      const long sleeps0 = sleeps->Read();
      LARGE_INTEGER t0, t1;
      QueryPerformanceCounter(&t0);
      op.run();
      QueryPerformanceCounter(&t1);
      const long sleeps1 = sleeps->Read();
      if (sleeps0 >= 0 && sleeps1 >= 0 && timeCalls) op.sleeps += sleeps1 - sleeps0;
      op.check();
      op.counted = drawCallTally;
      if (timeCalls) {
        for (int k = 0; k < kDrawCallKinds; ++k) op.callTicks[k] += drawCallTally.ticks[k];
        op.wholeTicks += t1.QuadPart - t0.QuadPart - drawCallTally.overheadTicks;
        ++op.timedRuns;
      }
      if (op.minPixels < 0 || drawCallTally.pixels < op.minPixels)
        op.minPixels = drawCallTally.pixels;
      if (drawCallTally.pixels > op.maxPixels) op.maxPixels = drawCallTally.pixels;
    }
  }
  Pump();
  StopCountingDrawCalls();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  if (p == 50) {
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  // Nearest rank.
  size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(v.size()) + 0.999999);
  rank = std::max<size_t>(1, std::min(rank, v.size()));
  return v[rank - 1];
}

std::string CopiesText(const DrawCallTally& t) {
  std::string s;
  for (const auto& [size, n] : t.copies) {
    if (!s.empty()) s += " + ";
    s += std::to_string(n) + " x " + size;
  }
  return s.empty() ? "none" : s;
}

std::string PixelsText(const Operation& op) {
  if (op.minPixels == op.maxPixels) return std::to_string(op.minPixels);
  return std::to_string(op.minPixels) + "-" + std::to_string(op.maxPixels);
}

// ---------------------------------------------------------------------------------------
// What the single calls cost here, on the game's window with the skin's own bitmaps (loaded
// the way LoadSkin loads them), for reading the figures above.

struct Reference {
  const char* name;
  std::vector<double> micros;
};

HDC referenceWindowDc, referenceMemoryDc;
HBITMAP referenceTiles, referenceBackground, referenceSelected;
HGDIOBJ referenceOriginal;

HBITMAP LoadSkinImage(int id) {
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
}

// Each call is timed on a window DC taken just before it and released just after, as the
// game's own drawing takes one: a DC held across message pumps pays, at its first copy after
// each pump, for bringing its visible region up to date, which is not the copy's cost.
void GetAndReleaseDc(HDC) { ReleaseDC(window, GetDC(window)); }
void CreateAndDeleteDc(HDC windowDc) { DeleteDC(CreateCompatibleDC(windowDc)); }
// A bitmap is selected into one DC at a time: this one has its own copy of the tile sheet.
void SelectAndRestore(HDC) {
  if (!SelectObject(referenceMemoryDc, referenceSelected))
    Fail("SelectObject refused the tile sheet");
  SelectObject(referenceMemoryDc, referenceOriginal);
}
// A cell copied from the tile sheet, and the whole window from the background, each from a
// memory DC that already holds its bitmap.
HDC tilesDc, backgroundDc;
void CopyCell(HDC windowDc) {
  BitBlt(windowDc, kBoardLeft, kBoardTop, kCellPixels, kCellPixels, tilesDc, 0, 0, SRCCOPY);
}
void CopyWindow(HDC windowDc) {
  BitBlt(windowDc, 0, 0, kWindowWidth, kWindowHeight, backgroundDc, 0, 0, SRCCOPY);
}
// A press's two copies as they would be with both bitmaps kept selected in their own memory
// DCs: a window DC and two copies, nothing else.
void PressWithKeptDcs(HDC) {
  HDC dc = GetDC(window);
  BitBlt(dc, kBoardLeft, kBoardTop, kCellPixels, kCellPixels, backgroundDc, kBoardLeft, kBoardTop,
         SRCCOPY);
  BitBlt(dc, kBoardLeft + kCellPixels, kBoardTop, kCellPixels, kCellPixels, tilesDc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
}

Reference references[] = {
    {"GetDC + ReleaseDC on the window", {}},
    {"CreateCompatibleDC + DeleteDC", {}},
    {"SelectObject of the tile sheet + SelectObject back", {}},
    {"BitBlt 50x50 to a window DC just taken, from a memory DC holding the tile sheet", {}},
    {"BitBlt 220x260 to a window DC just taken, from a memory DC holding the background", {}},
    {"a press's copies with both bitmaps kept selected (GetDC, 2 BitBlt, ReleaseDC)", {}},
};
void (*const kReferenceRuns[])(HDC) = {GetAndReleaseDc, CreateAndDeleteDc, SelectAndRestore,
                                       CopyCell,        CopyWindow,        PressWithKeptDcs};
constexpr int kReferences = sizeof references / sizeof references[0];

void RunReferences(int rounds) {
  referenceWindowDc = GetDC(window);
  referenceMemoryDc = CreateCompatibleDC(referenceWindowDc);
  referenceTiles = LoadSkinImage(IDB_TILES);
  referenceBackground = LoadSkinImage(IDB_BACKGROUND);
  referenceSelected = LoadSkinImage(IDB_TILES);
  referenceOriginal = SelectObject(referenceMemoryDc, referenceSelected);
  SelectObject(referenceMemoryDc, referenceOriginal);
  tilesDc = CreateCompatibleDC(referenceWindowDc);
  backgroundDc = CreateCompatibleDC(referenceWindowDc);
  HGDIOBJ tilesOriginal = SelectObject(tilesDc, referenceTiles);
  HGDIOBJ backgroundOriginal = SelectObject(backgroundDc, referenceBackground);
  for (Reference& r : references) r.micros.reserve(rounds);
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < kReferences; ++i) {
      const int k = (r + i) % kReferences;
      Pump();
      HDC windowDc = GetDC(window);
      LARGE_INTEGER t0, t1;
      QueryPerformanceCounter(&t0);
      kReferenceRuns[k](windowDc);
      QueryPerformanceCounter(&t1);
      ReleaseDC(window, windowDc);
      references[k].micros.push_back(Micros(t1.QuadPart - t0.QuadPart));
    }
  }
  SelectObject(tilesDc, tilesOriginal);
  SelectObject(backgroundDc, backgroundOriginal);
  DeleteDC(tilesDc);
  DeleteDC(backgroundDc);
  DeleteDC(referenceMemoryDc);
  ReleaseDC(window, referenceWindowDc);
  DeleteObject(referenceTiles);
  DeleteObject(referenceBackground);
  DeleteObject(referenceSelected);
}

const char* WineVersion() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  using Fn = const char*(CDECL*)();
  void* found =
      ntdll ? reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")) : nullptr;
  auto fn = reinterpret_cast<Fn>(found);
  return fn ? fn() : "not Wine";
}

// The window as WinMain opens it, with this program's own resources, and a game in it: pressed
// on the New game button, scrambled anew until one leaves a usable pair of cells.
void OpenWindowWithGame() {
  // The pointer well away from the window, so that no real movement reaches it.
  SetCursorPos(0, 0);
  hInstance = GetModuleHandleA(nullptr);
  window = CreateMainWindow();
  if (!window) Fail("CreateMainWindow failed");
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  for (int i = 0; i < 20; ++i) {
    Pump();
    Sleep(25);
  }
  bool ready = false;
  for (int i = 0; i < 20 && !ready; ++i) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, ButtonCenter(NewGameButton));
    UpdateWindow(window);
    ready = gameState.running && ChooseCells();
  }
  if (!ready) Fail("no game to press tiles in");
  Pump();
}

// Every operation run and checked `rounds` times, the queue emptied before each.
void RunUntimed(int rounds) {
  for (int i = 0; i < rounds; ++i)
    for (Operation& op : operations) {
      Pump();
      op.run();
      op.check();
    }
  Pump();
}

// The counter of the thread's sleeps, and what reading it costs: 100 readings with nothing
// between them.
void StartSleepCounter(SleepCounter& counter) {
  sleeps = &counter;
  long cost = 0;
  for (int i = 0; i < 100; ++i) {
    const long a = sleeps->Read(), b = sleeps->Read();
    cost += b - a;
  }
  sleepReadingCost = cost;
}

// The timed rounds: every operation once a round, in an order shuffled anew each round (so
// that each follows each of the others equally often), and the queue emptied before each,
// as the game's message loop does between two messages.
void RunTimed(int rounds) {
  for (Operation& op : operations) op.micros.reserve(rounds);
  std::mt19937 shuffler(1);
  int order[kOperations];
  for (int i = 0; i < kOperations; ++i) order[i] = i;
  int previous = -1;
  for (int r = 0; r < rounds; ++r) {
    std::shuffle(order, order + kOperations, shuffler);
    for (int i = 0; i < kOperations; ++i) {
      Operation& op = operations[order[i]];
      Pump();
      LARGE_INTEGER t0, t1;
      QueryPerformanceCounter(&t0);
      op.run();
      QueryPerformanceCounter(&t1);
      const double us = Micros(t1.QuadPart - t0.QuadPart);
      op.micros.push_back(us);
      if (previous >= 0) op.afterOperation[previous].push_back(us);
      previous = order[i];
      op.check();
    }
  }
  Pump();
}

// What reading the counter itself costs: the median of 1000 back-to-back readings.
double CounterCost() {
  std::vector<double> empty;
  for (int i = 0; i < 1000; ++i) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    QueryPerformanceCounter(&t1);
    empty.push_back(Micros(t1.QuadPart - t0.QuadPart));
  }
  return Percentile(empty, 50);
}

void PrintOperations(int rounds, int warmup, double counterCost) {
  const double paint = Percentile(operations[kFullPaint].micros, 50);
  const double paintPixels = static_cast<double>(operations[kFullPaint].maxPixels);
  std::printf("Redraw benchmark of the main window (Wine %s)\n", WineVersion());
  std::printf(
      "%d rounds of the %d operations, interleaved, after %d warm-up rounds; "
      "QueryPerformanceCounter at %lld Hz, reading it costs %.2f us (median)\n\n",
      rounds, kOperations, warmup, static_cast<long long>(frequency.QuadPart), counterCost);
  std::printf(
      "| operation | median (us) | p90 (us) | median / full paint | pixels copied | "
      "pixels / full paint | GDI+USER calls |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (const Operation& op : operations) {
    const double median = Percentile(op.micros, 50);
    std::printf("| %s | %.1f | %.1f | %.1f%% | %s | %.1f%% | %ld |\n", op.name, median,
                Percentile(op.micros, 90), 100.0 * median / paint, PixelsText(op).c_str(),
                100.0 * static_cast<double>(op.maxPixels) / paintPixels, op.counted.TotalCalls());
  }
}

void PrintCopies() {
  std::printf("\nWhat each operation is, and the copies it made (counted from its GDI calls):\n");
  for (const Operation& op : operations) {
    std::printf("- %s: %s\n    copies: %s\n    calls:", op.name, op.how,
                CopiesText(op.counted).c_str());
    for (int k = 0; k < kDrawCallKinds; ++k)
      if (op.counted.calls[k]) std::printf(" %s %ld", DrawCallName(k), op.counted.calls[k]);
    std::printf("\n");
  }
}

void PrintTimeInCalls() {
  std::printf(
      "\nTime inside the window code's calls, mean per operation over %d counted rounds "
      "(each call read with QueryPerformanceCounter, so slightly inflated):\n",
      kCountedRounds);
  for (const Operation& op : operations) {
    const double runs = op.timedRuns ? op.timedRuns : 1;
    double inCalls = 0;
    std::printf("- %s:", op.name);
    for (int k = 0; k < kDrawCallKinds; ++k) {
      if (!op.counted.calls[k]) continue;
      const double us = Micros(op.callTicks[k]) / runs;
      inCalls += us;
      std::printf(" %s %.1f", DrawCallName(k), us);
    }
    const double whole = Micros(op.wholeTicks) / runs;
    std::printf("; in these calls %.1f of %.1f us, the rest %.1f us\n", inCalls, whole,
                whole - inCalls);
  }
}

void PrintSleeps() {
  if (sleeps->Read() < 0) return;
  std::printf(
      "\nTimes the thread slept during one operation (voluntary context switches, mean over %d "
      "rounds; %ld in 100 readings with nothing between them):\n",
      kCountedRounds, sleepReadingCost);
  for (const Operation& op : operations)
    std::printf("- %s: %.2f\n", op.name,
                static_cast<double>(op.sleeps) / (op.timedRuns ? op.timedRuns : 1));
}

void PrintByPrevious() {
  std::printf(
      "\nMedian (us) of each operation by the one that ran just before it (samples):\n\n| "
      "operation |");
  for (const Operation& before : operations) std::printf(" after %s |", before.name);
  std::printf("\n|---|");
  for (int i = 0; i < kOperations; ++i) std::printf("---:|");
  std::printf("\n");
  for (const Operation& op : operations) {
    std::printf("| %s |", op.name);
    for (const auto& v : op.afterOperation)
      std::printf(" %.1f (%zu) |", Percentile(v, 50), v.size());
    std::printf("\n");
  }
}

void PrintReferences() {
  std::printf(
      "\nSingle calls for comparison, on the same window with the skin's bitmaps "
      "(%zu rounds, interleaved):\n\n| call | median (us) | p90 (us) |\n|---|---:|---:|\n",
      references[0].micros.size());
  for (const Reference& r : references)
    std::printf("| %s | %.1f | %.1f |\n", r.name, Percentile(r.micros, 50),
                Percentile(r.micros, 90));
}

void PrintGoal() {
  const double share =
      Percentile(operations[0].micros, 50) / Percentile(operations[kFullPaint].micros, 50);
  std::printf("\nGoal, a tile press at most 15%% of a full paint: %s (%.1f%%)\n",
              share <= 0.15 ? "met" : "NOT met", 100.0 * share);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;
  const int warmup = std::max(20, rounds / 10);
  QueryPerformanceFrequency(&frequency);
  OpenWindowWithGame();
  // Two untimed rounds first, so that every operation starts from its steady state (a
  // highlight to move, a tile back where it began).
  RunUntimed(2);

  SleepCounter sleepCounter;
  StartSleepCounter(sleepCounter);
  CountPass(kCountedRounds, true);
  RunUntimed(warmup);
  RunTimed(rounds);
  CountPass(4, false);
  const double counterCost = CounterCost();
  RunReferences(std::max(100, rounds / 3));
  // The window shows the real skin again before it goes.
  FullPaint();
  DestroyWindow(window);
  Pump();

  PrintOperations(rounds, warmup, counterCost);
  PrintCopies();
  PrintTimeInCalls();
  PrintSleeps();
  PrintByPrevious();
  PrintReferences();
  PrintGoal();
  std::fflush(stdout);
  return 0;
}
