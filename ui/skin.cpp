// Loading and drawing the skin. Everything is a plain copy from a bitmap: nothing is scaled.
#include "ui/skin.h"

#include "ui/globals.h"

// Loads the skin's bitmaps and copies them to the window with BitBlt. LoadSkin fills the button
// table and the two shared bitmaps that every drawing routine here reads, so it has to run before
// them, and FreeSkin ends their use. PaintWindow draws the whole window, while RedrawMove and
// DrawHoverChange fetch the window's own context and touch only the cells or buttons that changed.
SkinButton skinButtons[kButtonCount];

namespace {

HBITMAP tileSheet;
HBITMAP background;

HBITMAP LoadSkinBitmap(int id) {
  // With zero sizes and no LR_DEFAULTSIZE the bitmap keeps its resource's own size; without
  // LR_SHARED it is the caller's to delete.
  return static_cast<HBITMAP>(LoadImageA(hInstance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
}

// A memory device context for copying from the skin's bitmaps; the bitmap it held when it
// was made is put back before it goes.
class BitmapSource {
 public:
  explicit BitmapSource(HDC target) : dc_(CreateCompatibleDC(target)) {}
  ~BitmapSource() {
    // GDI does not delete a bitmap still selected into a context, so FreeSkin relies on this.
    if (original_) SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  BitmapSource(const BitmapSource&) = delete;
  BitmapSource& operator=(const BitmapSource&) = delete;

  HDC Select(HBITMAP bitmap) {
    HGDIOBJ previous = SelectObject(dc_, bitmap);
    // Only the first call gets the context's own bitmap back; later ones get a skin bitmap.
    if (!original_) original_ = previous;
    return dc_;
  }

 private:
  HDC dc_;
  HGDIOBJ original_ = nullptr;
};

// The tile sheet holds the tiles in solved order, a board's row of them to each of its rows.
void DrawTile(HDC dc, HDC tiles, int col, int row) {
  // Must not be 0, the gap. Were kBoardSize 4, tile 7 would come from column 6 % 4 = 2, row 6 / 4
  // = 1.
  const int v = board.At(col, row);
  const Rect cell = CellRect(col, row);
  BitBlt(dc, cell.left, cell.top, kCellPixels, kCellPixels, tiles,
         kCellPixels * ((v - 1) % kBoardSize), kCellPixels * ((v - 1) / kBoardSize), SRCCOPY);
}

void DrawButton(HDC dc, BitmapSource& source, int index, bool hover) {
  const SkinButton& b = skinButtons[index];
  BitBlt(dc, b.left, b.top, b.right - b.left, b.bottom - b.top,
         source.Select(hover ? b.hover : b.normal), 0, 0, SRCCOPY);
}

}  // namespace

void LoadSkin(const ButtonAction (&actions)[kButtonCount]) {
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonPlace& p = kButtonPlaces[i];
    skinButtons[i] = {p.left,
                      p.top,
                      p.right,
                      p.bottom,
                      LoadSkinBitmap(p.normalImage),
                      LoadSkinBitmap(p.hoverImage),
                      actions[i]};
  }
  tileSheet = LoadSkinBitmap(IDB_TILES);
  background = LoadSkinBitmap(IDB_BACKGROUND);
}

void FreeSkin() {
  for (SkinButton& b : skinButtons) {
    DeleteObject(b.normal);
    DeleteObject(b.hover);
    b.normal = b.hover = nullptr;
  }
  DeleteObject(tileSheet);
  DeleteObject(background);
  tileSheet = background = nullptr;
}

void PaintWindow(HDC dc) {
  BitmapSource source(dc);
  BitBlt(dc, 0, 0, kWindowWidth, kWindowHeight, source.Select(background), 0, 0, SRCCOPY);
  for (int i = 0; i < kButtonCount; ++i) DrawButton(dc, source, i, false);
  if (!gameState.running) return;

  DrawTimerText(dc, gameState.elapsedSeconds);
  // Selected after the last DrawButton, which puts its own image into the same context.
  HDC tiles = source.Select(tileSheet);
  for (int col = 0; col < kBoardSize; ++col)
    for (int row = 0; row < kBoardSize; ++row)
      if (board.At(col, row) != 0) DrawTile(dc, tiles, col, row);
}

void DrawTimerText(HDC dc, int seconds) {
  char text[32];
  // At most 15 + 11 characters and the NUL: 27 of the 32 bytes.
  wsprintfA(text, "Time elapsed - %d", seconds);
  RECT strip = {kTimerLeft, kTimerTop, kTimerRight, kTimerBottom};
  SetBkColor(dc, kTimerTextBackground);
  DrawTextA(dc, text, -1, &strip, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void RedrawMove(HWND window, int oldGapCol, int oldGapRow, int col, int row) {
  HDC dc = GetDC(window);
  {
    // The inner block destroys the memory context before the window's is released.
    BitmapSource source(dc);
    const Rect cell = CellRect(col, row);
    BitBlt(dc, cell.left, cell.top, kCellPixels, kCellPixels, source.Select(background), cell.left,
           cell.top, SRCCOPY);
    // Reads the tile from the board, so the move must already be made there.
    DrawTile(dc, source.Select(tileSheet), oldGapCol, oldGapRow);
  }
  ReleaseDC(window, dc);
}

void DrawHoverChange(HWND window, int from, int to) {
  HDC dc = GetDC(window);
  {
    BitmapSource source(dc);
    if (from != -1) DrawButton(dc, source, from, false);
    if (to != -1) DrawButton(dc, source, to, true);
  }
  ReleaseDC(window, dc);
}
