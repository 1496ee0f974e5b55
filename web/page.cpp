// The web page's side of the game in WebAssembly: the front end's operations (game/front_end.h)
// passed to the page's script, and the functions the script calls for every fact it hands over
// (the pointer, a key, a tick, a dialog closed, a name typed, the bytes of records.dat). The
// script draws, listens, keeps the bytes and shows the dialogs; every decision is made here and
// in the game.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/accessibility.h"
#include "game/code_page.h"
#include "game/front_end.h"
#include "game/input.h"
#include "game/layout.h"
#include "game/names.h"
#include "game/picture_list.h"
#include "game/pictures.h"
#include "game/game_state.h"
#include "game/results_text.h"
#include "game/run.h"
#include "game/scene.h"
#include "game/texts.h"
#include "resources/resource.h"
#include "scores/run_scores.h"
#include "scores/score_file.h"
#include "scores/score_table.h"

#define PAGE_IMPORT(name) extern "C" __attribute__((import_module("page"), import_name(#name)))
#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// --- what the page's script does for the game -------------------------------------------------

// The browser's monotonic clock (performance.now()), in milliseconds.
PAGE_IMPORT(monotonic_milliseconds) double PageMonotonicMilliseconds();
// The page's one timer: timer_fired called once, in `milliseconds` or later, or not at all once
// the timer is stopped.
PAGE_IMPORT(arm_timer) void PageArmTimer(int milliseconds);
PAGE_IMPORT(stop_timer) void PageStopTimer();
PAGE_IMPORT(request_repaint) void PageRequestRepaint(int left, int top, int right, int bottom);
PAGE_IMPORT(copy_picture)
void PageCopyPicture(int picture, int fromX, int fromY, int left, int top, int right, int bottom);
PAGE_IMPORT(draw_timer_text)
void PageDrawTimerText(const char* text, int length, int left, int top, int right, int bottom,
                       unsigned background);
// Inverts the `count` pixels whose x and y follow each other at `dots` (the focus mark's, as
// the game chooses them), all within left, top, right, bottom.
PAGE_IMPORT(invert_pixels)
void PageInvertPixels(const int32_t* dots, int count, int left, int top, int right, int bottom);
// What the game says for a screen reader, into the page's polite live region.
PAGE_IMPORT(announce) void PageAnnounce(const char* text, int length);
// The accessible description changed (game/accessibility.h): the page's elements over the canvas
// read it again; `quietly` for the timer's text alone, which is read when asked, not said.
PAGE_IMPORT(nodes_changed) void PageNodesChanged(int quietly);
PAGE_IMPORT(show_victory) void PageShowVictory();
PAGE_IMPORT(show_name_entry) void PageShowNameEntry();
// The actions of a press or a key: the About and Results dialogs, Minimise (the game hidden
// behind its restore control) and Close (the run ends as the program's does; a new one begins).
PAGE_IMPORT(show_about) void PageShowAbout();
PAGE_IMPORT(show_results) void PageShowResults();
PAGE_IMPORT(minimise) void PageMinimise();
PAGE_IMPORT(close) void PageClose();

// The page has one window and one canvas, the script's own: the game's handles for them are
// never looked into.
namespace {
GameWindow* const kWindow = nullptr;
Canvas* const kCanvas = nullptr;
}  // namespace

// The page's front end (game/front_end.h), filled here and nowhere else: the page's one timer
// on the browser's monotonic clock, its repaints, each change drawn at once on the canvas, the
// drawing primitives and the dialogs, all the script's.
namespace {

int64_t MonotonicMicroseconds() {
  return static_cast<int64_t>(PageMonotonicMilliseconds() * 1000.0);
}

void ArmTimer(GameWindow*, int milliseconds) { PageArmTimer(milliseconds); }
void StopTimer(GameWindow*) { PageStopTimer(); }

void Repaint(GameWindow*, const Rect* rect) {
  const Rect all = {0, 0, kWindowWidth, kWindowHeight};
  const Rect& r = rect ? *rect : all;
  PageRequestRepaint(r.left, r.top, r.right, r.bottom);
}

// A canvas takes the change at once; the browser shows it with the next frame.
void DrawNow(GameWindow*, const SceneChange& change) { DrawChange(kCanvas, change); }

void Copy(Canvas*, int picture, Point from, const Rect& to) {
  PageCopyPicture(picture, from.x, from.y, to.left, to.top, to.right, to.bottom);
}

void DrawText(Canvas*, const TimerText& timer) {
  PageDrawTimerText(timer.text, static_cast<int>(std::strlen(timer.text)), timer.box.left,
                    timer.box.top, timer.box.right, timer.box.bottom, timer.background);
}

// The focus mark's dots (ForEachFocusMarkDot, game/scene.h), at most every pixel of a
// rectangle's edge within the window, handed to the script at once.
int32_t focusDots[2 * 2 * (kWindowWidth + kWindowHeight)];

void InvertMark(Canvas*, const Rect& mark, const Rect& clip) {
  int n = 0;
  Rect box = {kWindowWidth, kWindowHeight, 0, 0};
  ForEachFocusMarkDot(mark, clip, [&n, &box](int x, int y) {
    if (n + 2 > static_cast<int>(sizeof focusDots / sizeof focusDots[0])) return;
    focusDots[n++] = x;
    focusDots[n++] = y;
    if (x < box.left) box.left = x;
    if (y < box.top) box.top = y;
    if (x + 1 > box.right) box.right = x + 1;
    if (y + 1 > box.bottom) box.bottom = y + 1;
  });
  if (n) PageInvertPixels(focusDots, n / 2, box.left, box.top, box.right, box.bottom);
}

void TellPage(GameWindow*, const SceneChange& change) {
  if (change.kind != HoverChange) PageNodesChanged(change.kind == TickChange);
}

void Say(GameWindow*, const char* text) {
  PageAnnounce(text, static_cast<int>(std::strlen(text)));
}

void Victory(GameWindow*) { PageShowVictory(); }
void NameEntry(GameWindow*) { PageShowNameEntry(); }

void ShowDialog(GameWindow*, int dialog) {
  if (dialog == IDD_ABOUT)
    PageShowAbout();
  else
    PageShowResults();
}
void Minimise(GameWindow*) { PageMinimise(); }
void Close(GameWindow*) { PageClose(); }

const FrontEnd kPageFrontEnd = {
    /* monotonicMicroseconds */ MonotonicMicroseconds,
    /* armTimer */ ArmTimer,
    /* stopTimer */ StopTimer,
    /* requestRepaint */ Repaint,
    /* drawChange */ DrawNow,
    /* paints */ nullptr,
    /* copyPicture */ Copy,
    /* drawTimerText */ DrawText,
    /* showVictory */ Victory,
    /* showNameEntry */ NameEntry,
    /* showDialog */ ShowDialog,
    /* minimise */ Minimise,
    /* close */ Close,
    /* invertFocusMark */ InvertMark,
    /* tellReaders */ TellPage,
    /* announce */ Say,
};

}  // namespace

// --- texts between the script and the game ----------------------------------------------------

namespace {

// Every text of the page, by its name: the page's elements name the text they show.
struct NamedText {
  const char* name;
  const char* text;
};
#define PAGE_TEXT(name) {#name, name}
constexpr NamedText kTexts[] = {
    PAGE_TEXT(TXT_GAME_TITLE),      PAGE_TEXT(TXT_OK),
    PAGE_TEXT(TXT_CANCEL),          PAGE_TEXT(TXT_ABOUT_CAPTION),
    PAGE_TEXT(TXT_ABOUT_VERSION),   PAGE_TEXT(TXT_ABOUT_TEXT),
    PAGE_TEXT(TXT_RESULTS_CAPTION), PAGE_TEXT(TXT_RESULTS_FRAME),
    PAGE_TEXT(TXT_VICTORY_CAPTION), PAGE_TEXT(TXT_VICTORY_TEXT),
    PAGE_TEXT(TXT_NAME_CAPTION),    PAGE_TEXT(TXT_NAME_TEXT),
    PAGE_TEXT(TXT_EMPTY_NAME),      PAGE_TEXT(TXT_RESULTS_RANK),
    PAGE_TEXT(TXT_RESULTS_NAME),    PAGE_TEXT(TXT_RESULTS_TIME),
    PAGE_TEXT(TXT_A11Y_BOARD),      PAGE_TEXT(TXT_A11Y_MINIMISE),
    PAGE_TEXT(TXT_PAGE_DOWNLOAD),   PAGE_TEXT(TXT_PAGE_OPEN),
};
#undef PAGE_TEXT

// The best times as the script reads them: a line for each entry of rank, name and time,
// split by tabs. Its size from the data: every row's longest rank, name in UTF-8 (ten names of
// 31 bytes above 0x7F, 93 bytes each) and time, with their two tabs and the line end.
constexpr size_t kResultsLineSize =
    sizeof ShownRow::rank - 1 + 1 + sizeof ShownRow::name - 1 + 1 + sizeof ShownRow::time - 1 + 1;
constexpr size_t kResultsSize = kScoreCount * kResultsLineSize + 1;

// The longest of the page's texts, with its NUL.
constexpr size_t LongestText() {
  size_t most = 0;
  for (const NamedText& t : kTexts) {
    size_t n = 0;
    while (t.text[n]) ++n;
    if (n + 1 > most) most = n + 1;
  }
  return most;
}

// Text passes through here both ways, as UTF-8: the page's texts, the names, the best times,
// a key's name, a picture's file name. The script cuts what it puts in at a whole character
// (a name is then cut far beyond what the game keeps of it).
constexpr size_t Larger(size_t a, size_t b) { return a > b ? a : b; }
constexpr size_t kTextSize = Larger(Larger(kResultsSize, LongestText()), 256);
char text[kTextSize];

// Puts a text the game has into the buffer, cut to what it holds; its length.
int PutText(const char* from) {
  size_t n = std::strlen(from);
  if (n >= kTextSize) n = kTextSize - 1;
  std::memcpy(text, from, n);
  text[n] = '\0';
  return static_cast<int>(n);
}

struct NamedKey {
  const char* name;  // the browser's name for it (KeyboardEvent.key)
  GameKey key;
};
constexpr NamedKey kKeys[] = {
    {"Escape", KeyEscape}, {"ArrowLeft", KeyLeft}, {"ArrowRight", KeyRight},
    {"ArrowUp", KeyUp},    {"ArrowDown", KeyDown},    {"F2", KeyF2},
    {"n", KeyN},           {"N", KeyN},
};

struct PictureFile {
  int id;
  const char* file;
  // Drawn from its file: the skin's bitmaps and the pointers. The icon shows on the page as the
  // site's icons, the same picture in PNG files of each size.
  bool drawn;
};
constexpr bool kDrawnBITMAP = true, kDrawnCURSOR = true, kDrawnICON = false;
#define ZELVO_PICTURE_FILE(id, kind, file) {id, file, kDrawn##kind},
constexpr PictureFile kPictureFiles[] = {ZELVO_PICTURES(ZELVO_PICTURE_FILE)};
#undef ZELVO_PICTURE_FILE
constexpr int kPictureCount = sizeof kPictureFiles / sizeof kPictureFiles[0];

// A picture file on its way in, and its pixels on their way out as the canvas takes them: red,
// green, blue and alpha bytes, alpha not multiplied in.
constexpr size_t kPictureFileSize = 64 * 1024;
unsigned char pictureFile[kPictureFileSize];
constexpr size_t kPicturePixels = kWindowWidth * kWindowHeight;
uint32_t picturePixels[kPicturePixels];
PictureLayout pictureLayout;

// records.dat's bytes on their way in (from the browser's storage or a file the player opens)
// and out: as many as a read of it takes.
unsigned char recordsBytes[kScoreFileMaxSize];

// The count of the records buffer's bytes that the script says it put there, within it.
size_t RecordsSize(int size) {
  if (size < 0) return 0;
  return static_cast<size_t>(size) < sizeof recordsBytes ? static_cast<size_t>(size)
                                                          : sizeof recordsBytes;
}

// What the script found in the browser's storage: nothing (0), records.dat's bytes (1), or
// something that cannot be read as them (2): storage the browser refuses, or a value that is not
// a file's bytes.
ScoreLoad StoredAs(int state) {
  switch (state) {
    case 0:
      return ScoreLoad::kMissing;
    case 1:
      return ScoreLoad::kLoaded;
  }
  return ScoreLoad::kUnreadable;
}

}  // namespace

// --- what the script calls --------------------------------------------------------------------

extern "C" void __wasm_call_ctors();

PAGE_EXPORT(start) void Start() {
  __wasm_call_ctors();
  UseFrontEnd(kPageFrontEnd);
  StartRun();
}

PAGE_EXPORT(window_width) int WindowWidth() { return kWindowWidth; }
PAGE_EXPORT(window_height) int WindowHeight() { return kWindowHeight; }

PAGE_EXPORT(text_buffer) char* TextBuffer() { return text; }
PAGE_EXPORT(text_size) int TextSize() { return kTextSize; }

// The dialog text named in the text buffer (TXT_OK, ...), into the text buffer; its length, or
// -1 for a name the game has no text for.
PAGE_EXPORT(dialog_text) int DialogText() {
  for (const NamedText& t : kTexts)
    if (std::strcmp(text, t.name) == 0) return PutText(t.text);
  return -1;
}

// The pictures: how many, each one's resource number and file name (into the text buffer).
PAGE_EXPORT(picture_count) int PictureCount() { return kPictureCount; }
PAGE_EXPORT(picture_id) int PictureId(int k) { return kPictureFiles[k].id; }
PAGE_EXPORT(picture_drawn) int PictureDrawn(int k) { return kPictureFiles[k].drawn; }
PAGE_EXPORT(picture_file_name) int PictureFileName(int k) { return PutText(kPictureFiles[k].file); }
PAGE_EXPORT(picture_file) unsigned char* PictureFileBuffer() { return pictureFile; }
PAGE_EXPORT(picture_file_size) int PictureFileSize() { return kPictureFileSize; }

// Reads the picture file of `size` bytes in the picture buffer into pixels; null when it is not
// a picture the game reads or is larger than the window.
PAGE_EXPORT(decode_picture) uint32_t* DecodePictureFile(int size) {
  if (size < 0 || static_cast<size_t>(size) > kPictureFileSize) return nullptr;
  if (!ReadPicture(pictureFile, static_cast<size_t>(size), &pictureLayout)) return nullptr;
  if (static_cast<size_t>(pictureLayout.width) * pictureLayout.height > kPicturePixels)
    return nullptr;
  DecodePicture(pictureFile, pictureLayout, picturePixels, pictureLayout.width * sizeof(uint32_t));
  for (int i = 0; i < pictureLayout.width * pictureLayout.height; ++i) {
    // Premultiplied 0xAARRGGBB to the canvas's bytes R, G, B, A, alpha apart: a cursor's pixel
    // is either clear or opaque, so dividing by alpha never rounds.
    const uint32_t p = picturePixels[i];
    const uint32_t a = p >> 24;
    uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (a != 0 && a != 0xFF) {
      r = r * 0xFF / a;
      g = g * 0xFF / a;
      b = b * 0xFF / a;
    }
    picturePixels[i] = r | g << 8 | b << 16 | a << 24;
  }
  return picturePixels;
}
PAGE_EXPORT(picture_width) int PictureWidth() { return pictureLayout.width; }
PAGE_EXPORT(picture_height) int PictureHeight() { return pictureLayout.height; }
PAGE_EXPORT(picture_hot_x) int PictureHotX() { return pictureLayout.hotX; }
PAGE_EXPORT(picture_hot_y) int PictureHotY() { return pictureLayout.hotY; }

// The picture of pointer shape `shape` (a MoveDir): an arrow's cursor, 0 for the standard one.
PAGE_EXPORT(shape_picture) int ShapePicture(int shape) {
  return shape >= 0 && shape < static_cast<int>(NoMove) ? kArrowCursors[shape] : 0;
}

// The whole window, as the game chooses to show it (a restore's paint included).
PAGE_EXPORT(paint) void Paint() { Repaint(kCanvas); }

// A pointer move to (x, y) in the skin's pixels: the new pointer shape, or -1 when it stays.
PAGE_EXPORT(pointer_move) int OnPointerMove(int x, int y) {
  const PointerAnswer answer = PointerMove(kWindow, x, y);
  return answer.shapeChanged ? answer.shape : -1;
}

// A press of the main button at (x, y), its action run. A tile's move is shown already; a drag
// has nothing to move, since a page cannot move its window.
PAGE_EXPORT(pointer_press) void OnPointerPress(int x, int y) {
  RunAction(kWindow, PointerPress(kWindow, x, y).action);
}

PAGE_EXPORT(pointer_release) void OnPointerRelease() { PointerRelease(); }

// The pointer's shape at (x, y) whatever was set before, as when the page (re)gains the pointer.
PAGE_EXPORT(pointer_shape_at) int OnPointerShapeAt(int x, int y) { return PointerShapeAt(x, y); }

// The key named in the text buffer (KeyboardEvent.key), with the modifiers held and whether
// it is the keypad's (KeyboardEvent.location), its action run: 1 when the game took it, and the
// browser must not act on it, 0 when it may.
PAGE_EXPORT(key_press) int OnKeyPress(int shift, int ctrl, int alt, int meta, int keypad) {
  GameKey key = KeyOther;
  for (const NamedKey& k : kKeys)
    if (std::strcmp(text, k.name) == 0) key = k.key;
  const unsigned modifiers = (shift ? unsigned{ModShift} : 0u) | (ctrl ? unsigned{ModCtrl} : 0u) |
                             (alt ? unsigned{ModAlt} : 0u) | (meta ? unsigned{ModMeta} : 0u) |
                             (keypad ? unsigned{ModKeypad} : 0u);
  const Answer answer = KeyPress(kWindow, {key, modifiers});
  RunAction(kWindow, answer.action);
  return answer.kind == AnswerTaken;
}

// The page's timer fired, or the page shows again after the browser held it back: every tick
// that came due, and the timer armed for the next one.
// The window's accessible description, node by node (game/accessibility.h), for the page's
// elements over the canvas: their roles, names, descriptions and places.
PAGE_EXPORT(node_count) int NodeCount() { return kAccessibleNodeCount; }
PAGE_EXPORT(node_role) int NodeRole(int node) { return DescribeAccessible(node).role; }
PAGE_EXPORT(node_name) int NodeName(int node) { return PutText(DescribeAccessible(node).name); }
PAGE_EXPORT(node_description) int NodeDescription(int node) {
  return PutText(DescribeAccessible(node).description);
}
// Edge `edge` of the node's box: 0 left, 1 top, 2 right, 3 bottom.
PAGE_EXPORT(node_edge) int NodeEdge(int node, int edge) {
  const Rect r = DescribeAccessible(node).box;
  const int edges[4] = {r.left, r.top, r.right, r.bottom};
  return edge >= 0 && edge < 4 ? edges[edge] : 0;
}
PAGE_EXPORT(node_can_slide) int NodeCanSlide(int node) { return DescribeAccessible(node).canSlide; }
// The page's focus moved onto a node's element, or off them all (-1): the focus mark follows.
PAGE_EXPORT(focus_node) void FocusNode(int node) { SetFocus(kWindow, node); }
// A click on a node's element (a reader's press, or Enter or Space on it), its action run.
PAGE_EXPORT(press_node) void PressNode(int node) { RunAction(kWindow, PressAccessible(kWindow, node)); }

PAGE_EXPORT(timer_fired) void OnTimerFired() { TimerFired(kWindow); }
PAGE_EXPORT(victory_closed) void OnVictoryClosed() { VictoryClosed(kWindow); }

// The name typed (UTF-8, in the text buffer), as the name entry's OK hands it over: 1 when it
// was entered and the entry closes, 0 when it is refused.
PAGE_EXPORT(enter_name) int OnEnterName() { return EnterTypedName(text) == NameEntered; }

// The name as typed so far (UTF-8, in the text buffer): the count of its bytes that the entry
// keeps (KeptNameBytes, game/names.h); the script cuts the entry's text there.
PAGE_EXPORT(kept_name_bytes) int OnKeptNameBytes() { return static_cast<int>(KeptNameBytes(text)); }

// The name the entry opens with, into the text buffer.
PAGE_EXPORT(last_name) int LastNameText() {
  char shown[kShownNameSize];
  ShownLastName(shown);
  return PutText(shown);
}

// The best times into the text buffer (kResultsSize, which it holds): a line for each entry of
// rank, name and time, split by tabs.
PAGE_EXPORT(results) int Results() {
  static_assert(kResultsSize <= kTextSize, "the text buffer holds the best times");
  ShownRow rows[kScoreCount];
  TableRows(rows);
  size_t n = 0;
  const auto put = [&n](const char* from, char end) {
    const size_t length = std::strlen(from);
    std::memcpy(text + n, from, length);
    n += length;
    text[n++] = end;
  };
  for (const ShownRow& row : rows) {
    put(row.rank, '\t');
    put(row.name, '\t');
    put(row.time, '\n');
  }
  text[n] = '\0';
  return static_cast<int>(n);
}

// --- records.dat in the browser's storage ----------------------------------------------------

PAGE_EXPORT(records_buffer) unsigned char* RecordsBuffer() { return recordsBytes; }
PAGE_EXPORT(records_buffer_size) int RecordsBufferSize() { return sizeof recordsBytes; }

// The run's load: what the storage holds (`state`, StoredAs), its first `size` bytes in the
// records buffer; storage that cannot be read no save of this run will then touch. Answers what
// the load found: 0 loaded, 1 missing, 2 unreadable.
PAGE_EXPORT(load_scores) int OnLoadScores(int state, int size) {
  switch (LoadTableBytes(StoredAs(state), recordsBytes, RecordsSize(size))) {
    case ScoreLoad::kLoaded:
      return 0;
    case ScoreLoad::kMissing:
      return 1;
    case ScoreLoad::kUnreadable:
      break;
  }
  return 2;
}

// The save, with what the storage holds now as for the load: the run's new entries merged into
// it. Answers the count of records.dat's new bytes, put in the records buffer, or -1 when
// nothing is to be stored.
PAGE_EXPORT(save_scores) int OnSaveScores(int state, int size) {
  unsigned char merged[kScoreFileMaxSize];
  const long n = SaveTableBytes(StoredAs(state), recordsBytes, RecordsSize(size), merged);
  if (n < 0) return -1;
  std::memcpy(recordsBytes, merged, static_cast<size_t>(n));
  return static_cast<int>(n);
}

// A records.dat the player opens, its first bytes (as many as a read takes) in the records
// buffer, `size` of them: every file is a table (TableOfBytes, scores/table_bytes.h), shown as
// a program that starts with it shows it. It becomes the page's table, and this run's new
// entries make way for it; the script then keeps its bytes. Always 1.
PAGE_EXPORT(open_records) int OpenRecords(int size) {
  TakeTableBytes(recordsBytes, RecordsSize(size));
  return 1;
}

// records.dat's bytes for the table as it is, into the records buffer; their count.
PAGE_EXPORT(table_bytes) int OnTableBytes() {
  return static_cast<int>(TableBytes(recordsBytes));
}

// Close, or Esc: the run ends, as when the program closes (the script has saved the table
// first), and a new one begins as the program starts, idle, its table loaded again.
PAGE_EXPORT(end_run) void EndRun() {
  StopGameTimer(kWindow);
  StartRun();
}
