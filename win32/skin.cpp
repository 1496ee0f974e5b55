// Loading the skin, and the scene's drawing primitives on a device context. Everything is a
// plain copy from a bitmap; on a screen of more than 96 DPI enlarged by the window's whole
// factor, each pixel a sharp square, never smoothed.
#include "win32/skin.h"

#include "game/front_end.h"
#include "game/input.h"
#include "win32/instance.h"

SkinButton skinButtons[kButtonCount];
int skinScale = 1;

namespace {

HBITMAP tileSheet;
HBITMAP background;

// The arrows enlarged for a skin scale above 1, by move code; made with the scale.
HCURSOR enlargedArrows[NoMove];

// A monochrome cursor's picture (its AND mask over its XOR mask, as GetIconInfo gives it)
// enlarged `scale` times, each pixel a sharp square, with its hot spot on the same pixel.
HCURSOR EnlargedCursor(int id, int scale) {
  HCURSOR small = static_cast<HCURSOR>(
      LoadImageA(hInstance, MAKEINTRESOURCEA(id), IMAGE_CURSOR, 0, 0, LR_MONOCHROME));
  ICONINFO info;
  if (!small || !GetIconInfo(small, &info)) return nullptr;
  BITMAP mask;
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  HBITMAP big = CreateBitmap(mask.bmWidth * scale, mask.bmHeight * scale, 1, 1, nullptr);
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  HGDIOBJ fromWas = SelectObject(from, info.hbmMask), toWas = SelectObject(to, big);
  SetStretchBltMode(to, COLORONCOLOR);
  StretchBlt(to, 0, 0, mask.bmWidth * scale, mask.bmHeight * scale, from, 0, 0, mask.bmWidth,
             mask.bmHeight, SRCCOPY);
  SelectObject(from, fromWas);
  SelectObject(to, toWas);
  DeleteDC(from);
  DeleteDC(to);
  ICONINFO enlarged = {FALSE, info.xHotspot * scale, info.yHotspot * scale, big, nullptr};
  HCURSOR cursor = reinterpret_cast<HCURSOR>(CreateIconIndirect(&enlarged));
  DeleteObject(big);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DestroyCursor(small);
  return cursor;
}

void FreeEnlargedArrows() {
  for (HCURSOR& c : enlargedArrows) {
    if (c) DestroyCursor(c);
    c = nullptr;
  }
}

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

  // The target's stretching mode, set before the first enlarged copy: each source pixel
  // becomes a whole square of the target's.
  void Enlarging() {
    if (enlarging_) return;
    SetStretchBltMode(dc, COLORONCOLOR);
    enlarging_ = true;
  }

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
  bool enlarging_ = false;
};

void CopySkinPicture(Canvas* canvas, int picture, Point from, const Rect& to) {
  const int width = to.right - to.left, height = to.bottom - to.top;
  HDC source = canvas->Select(BitmapOf(picture));
  if (skinScale == 1) {
    BitBlt(canvas->dc, to.left, to.top, width, height, source, from.x, from.y, SRCCOPY);
    return;
  }
  const int f = skinScale;
  canvas->Enlarging();
  StretchBlt(canvas->dc, f * to.left, f * to.top, f * width, f * height, source, from.x, from.y,
             width, height, SRCCOPY);
}

// Each dot of the mark a square of skinScale pixels, inverted, inside `clip` only.
void InvertSkinFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip) {
  const int f = skinScale;
  ForEachFocusMarkDot(mark, clip,
                      [canvas, f](int x, int y) { PatBlt(canvas->dc, f * x, f * y, f, f, DSTINVERT); });
}

// With the device context's defaults for font (the system's), text colour (black) and
// background mode (opaque), so that the text sits on a box of its colour just large enough.
// An enlarged window draws it so in a strip of the skin's size, over the background's own
// strip, in the system's font at the size it has at 96 DPI, and enlarges the strip as it does
// the pictures: the text at 1x, each of its pixels a square.
void DrawSkinTimerText(Canvas* canvas, const TimerText& timer) {
  char text[kTimerTextSize];
  wsprintfA(text, timer.format, timer.seconds);
  const Rect& b = timer.box;
  if (skinScale == 1) {
    RECT box = {b.left, b.top, b.right, b.bottom};
    SetBkColor(canvas->dc, timer.background);
    DrawTextA(canvas->dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    return;
  }
  const int width = b.right - b.left, height = b.bottom - b.top, f = skinScale;
  HDC strip = CreateCompatibleDC(canvas->dc);
  HBITMAP pixels = CreateCompatibleBitmap(canvas->dc, width, height);
  HGDIOBJ originalBitmap = SelectObject(strip, pixels);
  LOGFONTA look;
  TEXTMETRICA metrics;
  GetObjectA(GetCurrentObject(canvas->dc, OBJ_FONT), sizeof look, &look);
  GetTextMetricsA(canvas->dc, &metrics);
  look.lfHeight = MulDiv(metrics.tmHeight, 96, GetDeviceCaps(canvas->dc, LOGPIXELSY));
  look.lfWidth = 0;
  HFONT font = CreateFontIndirectA(&look);
  HGDIOBJ originalFont = SelectObject(strip, font);
  BitBlt(strip, 0, 0, width, height, canvas->Select(background), b.left, b.top, SRCCOPY);
  RECT box = {0, 0, width, height};
  SetBkColor(strip, timer.background);
  DrawTextA(strip, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  canvas->Enlarging();
  StretchBlt(canvas->dc, f * b.left, f * b.top, f * width, f * height, strip, 0, 0, width, height,
             SRCCOPY);
  SelectObject(strip, originalFont);
  SelectObject(strip, originalBitmap);
  DeleteObject(font);
  DeleteObject(pixels);
  DeleteDC(strip);
}

void SetSkinScale(int scale) {
  if (scale < 1) scale = 1;
  FreeEnlargedArrows();
  skinScale = scale;
  if (scale == 1) return;
  for (int d = 0; d < static_cast<int>(NoMove); ++d)
    enlargedArrows[d] = EnlargedCursor(kArrowCursors[d], scale);
}

HCURSOR ArrowCursor(int dir) {
  if (dir < 0 || dir >= static_cast<int>(NoMove)) return LoadCursorA(nullptr, IDC_ARROW);
  if (skinScale != 1 && enlargedArrows[dir]) return enlargedArrows[dir];
  return LoadCursorA(hInstance, MAKEINTRESOURCEA(kArrowCursors[dir]));
}

int ScreenDpi() {
  HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  DeleteDC(screen);
  return dpi;
}

int WindowDpi(HWND window) {
  // Windows 10's own answer for the monitor the window is on; older systems have one DPI for
  // every monitor, the screen's.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  HMODULE user32 = GetModuleHandleA("user32.dll");
  const auto dpiForWindow =
      user32 ? reinterpret_cast<DpiForWindow>(
                   reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
             : nullptr;
  return dpiForWindow ? static_cast<int>(dpiForWindow(window)) : 0;
}

void LoadSkin() {
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonPlace& p = kButtonPlaces[i];
    skinButtons[i] = {p.left,
                      p.top,
                      p.right,
                      p.bottom,
                      LoadSkinBitmap(p.normalImage),
                      LoadSkinBitmap(p.hoverImage)};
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
  FreeEnlargedArrows();
}


void PaintWindow(HDC dc) {
  Canvas canvas(dc);
  Repaint(&canvas);
}

void DrawChangeNow(HWND window, const SceneChange& change) {
  HDC dc = GetDC(window);
  {
    Canvas canvas(dc);
    DrawChange(&canvas, change);
  }
  ReleaseDC(window, dc);
}
