// The window tests' shared fixture, pictures, messages and dialog robot.
#include "ui_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "game/game_state.h"
#include "game/globals.h"
#include "game/layout.h"
#include "scores/score_table.h"
#include "win32/main_window.h"

// ---- Pictures ---------------------------------------------------------------------------

namespace {

// The negative height stores the rows top down, as Picture indexes them. At 32 bits a row needs no
// padding, so a DIB's rows lie end to end and pixel (x, y) is at y * width + x in both. Read as a
// uint32_t, such a pixel is already 0x00RRGGBB.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(v));
  return text;
}

}  // namespace

Picture CaptureClient(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  Picture picture;
  picture.width = client.right;
  picture.height = client.bottom;
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);

  HDC windowDc = GetDC(window);
  HDC memory = CreateCompatibleDC(windowDc);
  BITMAPINFO info = TopDown32(picture.width, picture.height);
  void* bits = nullptr;
  // The bits belong to the DIB section, so the pixels have to be copied out before DeleteObject
  // below.
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, picture.width, picture.height, windowDc, 0, 0, SRCCOPY);
  // GDI may batch its calls; without this flush the bits could be read before the BitBlt has
  // reached them.
  GdiFlush();
  const uint32_t* source = static_cast<const uint32_t*>(bits);
  // BI_RGB leaves the top byte of a pixel undefined. Clearing it lets pixels be compared with a
  // plain ==.
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = source[i] & 0xFFFFFF;
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(window, windowDc);
  return picture;
}

Picture PictureOf(HBITMAP bitmap) {
  Picture picture;
  BITMAP about;
  // A handle that is no bitmap gives an empty 0x0 picture, without recording a failure.
  if (!GetObjectA(bitmap, sizeof about, &about)) return picture;
  picture.width = about.bmWidth;
  picture.height = about.bmHeight;
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  BITMAPINFO info = TopDown32(picture.width, picture.height);
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, bitmap, 0, picture.height, picture.pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != picture.height) ADD_FAILURE() << "read " << rows << " rows of a bitmap";
  for (uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  return picture;
}

// Each bitmap is read once and kept by id; callers get their own copy to draw on. A failed load is
// not kept, so each further request for that id tries again and records another failure.
Picture LoadSkinPicture(int id) {
  static std::map<int, Picture> loaded;
  auto found = loaded.find(id);
  if (found != loaded.end()) return found->second;

  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  if (!bitmap) {
    ADD_FAILURE() << "bitmap " << id << " is not in the module";
    return Picture();
  }
  const Picture picture = PictureOf(bitmap);
  DeleteObject(bitmap);
  loaded[id] = picture;
  return picture;
}

// Nothing is copied unless the whole block fits in both pictures. Picture::At does not check its
// arguments, and an x beyond the width would land in the next row unnoticed. A block may touch the
// edge: fx + w == from.width is accepted.
void Paste(Picture& onto, const Picture& from, int fx, int fy, int w, int h, int tx, int ty) {
  if (fx < 0 || fy < 0 || fx + w > from.width || fy + h > from.height || tx < 0 || ty < 0 ||
      tx + w > onto.width || ty + h > onto.height) {
    ADD_FAILURE() << "a " << w << "x" << h << " block from (" << fx << "," << fy << ") of a "
                  << from.width << "x" << from.height << " picture to (" << tx << "," << ty
                  << ") of a " << onto.width << "x" << onto.height << " one does not fit";
    return;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) onto.At(tx + x, ty + y) = from.At(fx + x, fy + y);
}

Picture IdleWindowPicture() {
  Picture window;
  window.width = kWindowWidth;
  window.height = kWindowHeight;
  window.pixels.assign(static_cast<size_t>(window.width) * window.height, 0);
  // The background goes down first because Paste overwrites; the button images then cover their
  // places at their own size.
  Paste(window, LoadSkinPicture(IDB_BACKGROUND), 0, 0, kWindowWidth, kWindowHeight, 0, 0);
  for (const ButtonPlace& b : kButtonPlaces) {
    const Picture image = LoadSkinPicture(b.normalImage);
    Paste(window, image, 0, 0, image.width, image.height, b.left, b.top);
  }
  return window;
}

// The picture is taken by value, so the caller's stays as it was. `hover` indexes kButtonPlaces
// unchecked and must name an existing button.
Picture WithHoverButton(Picture picture, int hover) {
  const ButtonPlace& b = kButtonPlaces[hover];
  const Picture image = LoadSkinPicture(b.hoverImage);
  Paste(picture, image, 0, 0, image.width, image.height, b.left, b.top);
  return picture;
}

Picture WithTiles(Picture picture, const Board& b) {
  const Picture sheet = LoadSkinPicture(IDB_TILES);
  for (int col = 0; col < kBoardSize; ++col)
    for (int row = 0; row < kBoardSize; ++row) {
      const int v = b.At(col, row);
      // The gap has no image on the sheet; a value of 0 would give a negative source column, which
      // Paste refuses.
      if (v == 0) continue;
      const Rect cell = CellRect(col, row);
      // The sheet holds the tiles in reading order, starting with 1. On a board four cells wide,
      // tile 7 gives column (7 - 1) % 4 = 2 and row (7 - 1) / 4 = 1, the third image of the second
      // row.
      Paste(picture, sheet, kCellPixels * ((v - 1) % kBoardSize),
            kCellPixels * ((v - 1) / kBoardSize), kCellPixels, kCellPixels, cell.left, cell.top);
    }
  return picture;
}

testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected, Rect area,
                                    std::initializer_list<Rect> except) {
  // The two pictures may differ in size, as long as both reach the area's right and bottom edges.
  if (area.right > actual.width || area.bottom > actual.height || area.right > expected.width ||
      area.bottom > expected.height) {
    return testing::AssertionFailure()
           << "the pictures (" << actual.width << "x" << actual.height << " and " << expected.width
           << "x" << expected.height << ") do not cover the area";
  }
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      bool left_out = false;
      // These rectangles are half open like `area`: a pixel at x == e.right is still compared.
      for (const Rect& e : except)
        left_out = left_out || (e.left <= x && x < e.right && e.top <= y && y < e.bottom);
      if (left_out) continue;
      if (actual.At(x, y) == expected.At(x, y)) continue;
      // The scan goes row by row, so the pixel kept is the leftmost one in the topmost differing
      // row.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << differing << " pixels differ in [" << area.left << "," << area.top << " - "
         << area.right << "," << area.bottom << "); the first at (" << firstX << "," << firstY
         << "): " << Hex(actual.At(firstX, firstY)) << " instead of "
         << Hex(expected.At(firstX, firstY));
}

namespace {

// Whether `p` is the box's colour darkened towards black: each channel the same fraction of
// the box's, to within rounding.
bool ShadeOfTimerBox(uint32_t p) {
  const double box[3] = {164, 110, 32};
  const double got[3] = {static_cast<double>(p >> 16), static_cast<double>((p >> 8) & 0xFF),
                         static_cast<double>(p & 0xFF)};
  // Red is the box's largest channel, so rounding disturbs a fraction taken from it least. For
  // 0x523710, which is (82, 55, 16), t is 0.5 and the other channels should be near 55 and 16, so
  // it counts as a shade. With blue at 20 it would be 4 off, beyond the 1.5 allowed.
  const double t = got[0] / box[0];
  if (t > 1) return false;
  for (int i = 1; i < 3; ++i)
    if (std::abs(got[i] - t * box[i]) > 1.5) return false;
  return true;
}

}  // namespace

TimerTextBox FindTimerTextBox(const Picture& shown, const Picture& background) {
  TimerTextBox found;
  Rect& box = found.box;
  // The box starts inside out, so the first differing pixel sets all four edges through min and
  // max. If none differs it is returned that way, so `found` must be checked before `box` is used.
  box = {kTimerStrip.right, kTimerStrip.bottom, kTimerStrip.left, kTimerStrip.top};
  for (int y = kTimerStrip.top; y < kTimerStrip.bottom; ++y)
    for (int x = kTimerStrip.left; x < kTimerStrip.right; ++x) {
      if (shown.At(x, y) == background.At(x, y)) continue;
      found.found = true;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      // Right and bottom are exclusive: a single pixel at x = 10 gives left 10 and right 11.
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  if (!found.found) return found;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const uint32_t p = shown.At(x, y);
      // The exact colours are tested first because ShadeOfTimerBox accepts both ends as well:
      // black has t = 0 and the box's colour t = 1. Each pixel goes into one count, so the four
      // add up to the area of the box.
      if (p == kTimerBox)
        ++found.boxColour;
      else if (p == 0)
        ++found.black;
      else if (ShadeOfTimerBox(p))
        ++found.shade;
      else
        ++found.other;
    }
  return found;
}

SIZE TimerTextExtent(HWND window, int seconds) {
  const std::string text = "Time elapsed - " + std::to_string(seconds);
  SIZE size = {0, 0};
  HDC dc = GetDC(window);
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ReleaseDC(window, dc);
  return size;
}

// ---- Messages ---------------------------------------------------------------------------

LRESULT MoveTo(HWND window, int x, int y) {
  // SendMessage runs the window procedure before it returns, without passing through the queue or
  // moving the real pointer. If the handler opens a modal dialog, the call lasts until that dialog
  // ends, so the robot's steps must be set up beforehand. PressAt and ReleaseAt work the same way.
  return SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

LRESULT PressAt(HWND window, int x, int y) {
  return SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

// The key state is 0 because at WM_LBUTTONUP the left button no longer counts as held, whereas
// PressAt passes MK_LBUTTON.
LRESULT ReleaseAt(HWND window, int x, int y) {
  return SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

POINT ButtonCenter(int index) {
  const ButtonPlace& b = kButtonPlaces[index];
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// The null window takes in thread messages too, so the robots' timer ticks are dispatched here as
// well. It does not wait for messages to come, and `quitCode` is written only when a WM_QUIT is
// found.
bool PumpMessages(int* quitCode) {
  bool quit = false;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      if (quitCode) *quitCode = static_cast<int>(msg.wParam);
      // The loop goes on after WM_QUIT, so nothing queued is left over for a later message loop.
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return quit;
}

Board BoardAfter(std::initializer_list<unsigned> moves) {
  Board b;
  for (unsigned m : moves) {
    const int col = b.gapCol, row = b.gapRow;
    b.Move(m);
    // An impossible move is recognised by the gap staying where it was. The failure is not fatal,
    // and the remaining moves are still made.
    if (b.gapCol == col && b.gapRow == row)
      ADD_FAILURE() << "move " << m << " is not possible here";
  }
  return b;
}

namespace {

// Rows are parted by slashes, so a board whose top row is 1 to 4 starts "1 2 3 4 / ". The gap is
// printed as the board's own fields give it, even when they disagree with the cells.
std::string Layout(const Board& b) {
  std::string text;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int col = 0; col < kBoardSize; ++col)
      text += std::to_string(b.At(col, row)) + (col < kBoardSize - 1 ? " " : "");
    text += row < kBoardSize - 1 ? " / " : "";
  }
  return text + " (gap " + std::to_string(b.gapCol) + "," + std::to_string(b.gapRow) + ")";
}

}  // namespace

testing::AssertionResult WellFormed(const Board& b) {
  int count[kCellCount] = {};
  for (int32_t v : b.cells) {
    // The range is checked before the value is used as an index into `count`.
    if (v < 0 || v >= kCellCount)
      return testing::AssertionFailure() << "cell value " << v << " in " << Layout(b);
    ++count[v];
  }
  for (int v = 0; v < kCellCount; ++v)
    if (count[v] != 1)
      return testing::AssertionFailure()
             << v << " appears " << count[v] << " times in " << Layout(b);
  // The gap's coordinates are tested before At uses them; the short-circuit keeps a bad pair from
  // reading outside the cells.
  if (b.gapCol < 0 || b.gapCol > 3 || b.gapRow < 0 || b.gapRow > 3 || b.At(b.gapCol, b.gapRow) != 0)
    return testing::AssertionFailure() << "the gap is not where the board says: " << Layout(b);
  return testing::AssertionSuccess();
}

testing::AssertionResult SameBoard(const Board& actual, const Board& expected) {
  // The gap's position is stored apart from the cells, so equal cells alone do not make the boards
  // equal.
  if (std::memcmp(actual.cells, expected.cells, sizeof actual.cells) == 0 &&
      actual.gapCol == expected.gapCol && actual.gapRow == expected.gapRow)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << Layout(actual) << " instead of " << Layout(expected);
}

testing::AssertionResult SameTable(const ScoreTable& actual, const ScoreTable& expected) {
  for (int k = 0; k < kScoreCount; ++k) {
    // strcmp stops at the terminator, so bytes left behind it in a name do not count as a
    // difference. Only the first differing entry is reported.
    if (std::strcmp(actual.records[k].name, expected.records[k].name) != 0 ||
        actual.records[k].seconds != expected.records[k].seconds)
      return testing::AssertionFailure()
             << "entry " << k << " is \"" << actual.records[k].name << "\" "
             << actual.records[k].seconds << " instead of \"" << expected.records[k].name << "\" "
             << expected.records[k].seconds;
  }
  return testing::AssertionSuccess();
}

// ---- The main window --------------------------------------------------------------------

MainWindowTest::MainWindowTest() = default;
// Defined here because destroying the unique_ptr needs the complete DialogRobot, which the header
// only declares ahead of this class.
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::SetUp() {
  ResetGlobals();
  // The guard comes before the window, so that a dialog opened while the window is being created
  // is already dealt with.
  guard_ = std::make_unique<DialogRobot>();
  // The real pointer is kept off the window, so that no move of its own reaches it.
  SetCursorPos(5, 5);
  window = CreateMainWindow();
  // On failure this leaves SetUp, and TearDown still runs; hence its check for a null window.
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  PumpMessages();
}

void MainWindowTest::TearDown() {
  // A test may have closed the window itself, so the handle is checked before it is destroyed.
  if (window && IsWindow(window)) DestroyWindow(window);
  PumpMessages();  // and with it the WM_QUIT that the window's destruction posts
  // The guard is read only now, so that it also records dialogs opened while the window was being
  // destroyed.
  if (guard_) {
    for (const std::string& s : guard_->seen)
      ADD_FAILURE() << "a dialog no test step expected: " << s;
    guard_.reset();
  }
  ResetGlobals();
}

void MainWindowTest::Repaint() {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void MainWindowTest::ShowRunningGame(const Board& b, int seconds) {
  board = b;
  // The globals are set directly, before Repaint, so that the painting already sees the running
  // game.
  gameState.running = true;
  gameState.elapsedSeconds = seconds;
  Repaint();
}

// ---- Dialogs ----------------------------------------------------------------------------

namespace {

// The robots in the order they were made; the last one acts.
std::vector<DialogRobot*> robots;
// Ten milliseconds is the shortest period SetTimer honours; 500 such ticks make the five seconds
// below.
constexpr UINT kLookMilliseconds = 10;
// About five seconds on one dialog that no step ended: it is ended so that the test goes on.
constexpr int kStuckTicks = 500;
// The sixth handover of the same open dialog is the one that ends it.
constexpr int kMaxHandovers = 5;

// "#32770" is the system's window class for dialogs, message boxes included. A modal dialog
// disables its owner, so of several nested ones only the innermost is enabled. Returning FALSE
// stops the enumeration at the first match.
BOOL CALLBACK FindEnabledDialog(HWND candidate, LPARAM found) {
  char cls[16] = {};
  GetClassNameA(candidate, cls, sizeof cls);
  if (std::strcmp(cls, "#32770") == 0 && IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
    *reinterpret_cast<HWND*>(found) = candidate;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM texts) {
  char text[512] = {};
  GetWindowTextA(child, text, sizeof text);
  reinterpret_cast<std::vector<std::string>*>(texts)->push_back(text);
  return TRUE;
}

}  // namespace

// With no window, SetTimer ignores the id passed in and returns a new one, which OnTimer compares
// and KillTimer needs. The timer belongs to the calling thread, so a robot has to be made on the
// thread that opens the dialogs.
DialogRobot::DialogRobot() {
  robots.push_back(this);
  timer_ = SetTimer(nullptr, 0, kLookMilliseconds, OnTimer);
}

// The robot is looked up rather than popped, so robots may be destroyed in any order. When the
// last one goes, the one made before it acts again.
DialogRobot::~DialogRobot() {
  KillTimer(nullptr, timer_);
  robots.erase(std::find(robots.begin(), robots.end(), this));
}

void DialogRobot::Then(const std::string& caption, Step step) {
  steps_.push_back({caption, std::move(step)});
}

void DialogRobot::Otherwise(std::function<void(HWND, const std::string&)> fallback) {
  fallback_ = std::move(fallback);
}

// The callback receives no object, only the timer's id, so the acting robot is found through
// `robots`.
void CALLBACK DialogRobot::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  // Every robot's timer lands here; the last robot looks, once for each of its own ticks.
  if (!robots.empty() && robots.back()->timer_ == timer) robots.back()->Look();
}

void DialogRobot::Look() {
  // A step may itself run a message loop, in which the timer keeps firing; such ticks must not
  // start a second step inside the first.
  if (busy_) return;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindEnabledDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  const std::string caption = CaptionOf(dialog);
  // The dialog was handed over already and its posted command may still be waiting, so it is not
  // handed over again; the ticks are only counted.
  if (dialog == lastHandled_) {
    if (++ticksOnSame_ >= kStuckTicks) {
      // What the step posted did not end it: it is ended from outside, and the test fails.
      seen.push_back("stuck " + caption);
      // Counting starts afresh, so a dialog that survives EndDialog is recorded again only after
      // another 500 ticks.
      ticksOnSame_ = 0;
      EndDialog(dialog, IDABORT);
    }
    return;
  }
  lastHandled_ = dialog;
  ticksOnSame_ = 0;
  // Closed dialogs are dropped because the system can reuse a window handle, and a new dialog
  // would otherwise inherit the old one's count.
  for (auto it = handovers_.begin(); it != handovers_.end();)
    it = IsWindow(it->first) ? std::next(it) : handovers_.erase(it);
  if (++handovers_[dialog] > kMaxHandovers) {
    seen.push_back("stuck " + caption);
    EndDialog(dialog, IDABORT);
    return;
  }
  busy_ = true;
  // Captions must match exactly. On a mismatch `next_` stays, so the step goes on waiting for its
  // dialog, and the fallback is not asked while any step waits.
  if (next_ < steps_.size() && steps_[next_].caption == caption) {
    seen.push_back(caption);
    // The step is copied and `next_` advanced before the call, because a step may call Then, which
    // can reallocate `steps_`. Within the last step AllStepsDone is already true.
    Step step = steps_[next_++].step;
    step(dialog);
  } else if (next_ == steps_.size() && fallback_) {
    seen.push_back(caption);
    fallback_(dialog, caption);
  } else {
    seen.push_back("unexpected " + caption);
    Click(dialog, IDCANCEL);
  }
  busy_ = false;
}

std::string CaptionOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The buffer starts zeroed, so a control that does not exist gives an empty string. Text beyond
// 1023 characters is cut off.
std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> ChildTexts(HWND dialog) {
  std::vector<std::string> texts;
  EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// The command is posted, not sent, so the step returns and `busy_` is cleared before the dialog
// acts on it. If it were sent and opened another dialog, the robot would still be busy, ignore its
// ticks, and leave that dialog open.
void Click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
