// Loading the skin, and the scene's drawing primitives on a device context. Everything is a
// plain copy from a bitmap: nothing is scaled.
#include "win32/skin.h"

#include "game/front_end.h"
#include "win32/instance.h"

SkinButton skinButtons[kButtonCount];

namespace {

HBITMAP tileSheet;
HBITMAP background;

HBITMAP LoadSkinBitmap(int id) {
  return static_cast<HBITMAP>(LoadImageA(hInstance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
}

// The bitmap of a picture of the skin, by its resource number.
HBITMAP BitmapOf(int picture) {
  if (picture == IDB_TILES) return tileSheet;
  if (picture == IDB_BACKGROUND) return background;
  for (int i = 0; i < kButtonCount; ++i) {
    if (picture == kButtonPlaces[i].normalImage) return skinButtons[i].normal;
    if (picture == kButtonPlaces[i].hoverImage) return skinButtons[i].hover;
  }
  return nullptr;
}

}  // namespace

// The scene's canvas: the target device context, and a memory device context for copying from
// the skin's bitmaps, made at the first copy; the bitmap it held when it was made is put back
// before it goes. A bitmap already selected is not selected again.
struct Canvas {
  explicit Canvas(HDC target) : dc(target) {}
  ~Canvas() {
    if (!source_) return;
    if (original_) SelectObject(source_, original_);
    DeleteDC(source_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Select(HBITMAP bitmap) {
    if (!source_) source_ = CreateCompatibleDC(dc);
    if (bitmap == selected_ && selected_) return source_;
    HGDIOBJ previous = SelectObject(source_, bitmap);
    if (!original_) original_ = previous;
    selected_ = bitmap;
    return source_;
  }

  HDC dc;

 private:
  HDC source_ = nullptr;
  HGDIOBJ original_ = nullptr;
  HBITMAP selected_ = nullptr;
};

void CopyPicture(Canvas* canvas, int picture, Point from, const Rect& to) {
  BitBlt(canvas->dc, to.left, to.top, to.right - to.left, to.bottom - to.top,
         canvas->Select(BitmapOf(picture)), from.x, from.y, SRCCOPY);
}

// With the device context's defaults for font (the system's), text colour (black) and
// background mode (opaque), so that the text sits on a box of its colour just large enough.
void DrawTimerText(Canvas* canvas, const TimerText& timer) {
  char text[kTimerTextSize];
  wsprintfA(text, timer.format, timer.seconds);
  RECT box = {timer.box.left, timer.box.top, timer.box.right, timer.box.bottom};
  SetBkColor(canvas->dc, timer.background);
  DrawTextA(canvas->dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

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

// A repaint shows every button normal, the hovered one included.
void PaintWindow(HDC dc) {
  Canvas canvas(dc);
  PaintScene(&canvas, -1);
}

void DrawChangeNow(HWND window, const SceneChange& change) {
  HDC dc = GetDC(window);
  {
    Canvas canvas(dc);
    DrawChange(&canvas, change);
  }
  ReleaseDC(window, dc);
}
