// Loading and drawing the skin. Everything is a plain copy from a picture: nothing is scaled.
#include "gtk/skin.h"

#include "gtk/pictures.h"
#include "ui/globals.h"
#include "ui/layout.h"

namespace {

// Where the resources/ files are in the program's resource bundle (gtk/zelvo.gresource.xml).
constexpr char kResourceFolder[] = "/zelvo/";

struct PictureFile {
  int id;
  const char* name;
};

// The same files the Windows program's resource script names, by the same numbers.
constexpr PictureFile kPictureFiles[] = {
    {IDB_ABOUT, "button_about.bmp"},
    {IDB_ABOUT_HOVER, "button_about_hover.bmp"},
    {IDB_CLOSE, "button_close.bmp"},
    {IDB_CLOSE_HOVER, "button_close_hover.bmp"},
    {IDB_MINIMISE, "button_minimise.bmp"},
    {IDB_MINIMISE_HOVER, "button_minimise_hover.bmp"},
    {IDB_TILES, "tiles.bmp"},
    {IDB_NEW_GAME, "button_newgame.bmp"},
    {IDB_NEW_GAME_HOVER, "button_newgame_hover.bmp"},
    {IDB_RESULTS, "button_results.bmp"},
    {IDB_RESULTS_HOVER, "button_results_hover.bmp"},
    {IDB_BACKGROUND, "background.bmp"},
    {IDCUR_ARROW_UP, "arrow_up.cur"},
    {IDCUR_ARROW_DOWN, "arrow_down.cur"},
    {IDCUR_ARROW_LEFT, "arrow_left.cur"},
    {IDCUR_ARROW_RIGHT, "arrow_right.cur"},
    {IDI_ZELVO, "zelvo.ico"},
};

// The pictures are few and long-lived: kept by resource number.
constexpr int kFirstId = 100, kLastId = 160;
cairo_surface_t* pictures[kLastId - kFirstId + 1];
int hotSpots[kLastId - kFirstId + 1][2];
// The arrows by move code, and the desktop's standard pointer for NoMove.
GdkCursor* arrows[NoMove + 1];
GdkPixbuf* icon;
// The window's icon in every size the artwork draws, so the desktop picks the one it shows
// (a taskbar's, a switcher's) instead of scaling one.
constexpr int kWindowIconSizes[] = {16, 32, 48, 64, 128, 256};
GList* windowIcons;

cairo_surface_t* Picture(int id) { return pictures[id - kFirstId]; }

// A picture file out of the resource bundle; opaque for a bitmap, with transparency for a
// cursor or icon.
cairo_surface_t* ReadPictureResource(const char* name, int* hotX, int* hotY) {
  char path[64];
  g_snprintf(path, sizeof path, "%s%s", kResourceFolder, name);
  GBytes* bytes = g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return nullptr;
  gsize size;
  const unsigned char* data = static_cast<const unsigned char*>(g_bytes_get_data(bytes, &size));
  PictureLayout layout;
  cairo_surface_t* surface = nullptr;
  if (ReadPicture(data, size, &layout)) {
    surface = cairo_image_surface_create(layout.hasMask ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                         layout.width, layout.height);
    cairo_surface_flush(surface);
    DecodePicture(data, layout, reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                  cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    *hotX = layout.hotX;
    *hotY = layout.hotY;
  }
  g_bytes_unref(bytes);
  return surface;
}

// Copies a rectangle of a picture to (x, y), pixel for pixel.
void Copy(cairo_t* cr, cairo_surface_t* from, int fromX, int fromY, int width, int height, int x,
          int y) {
  if (!from) return;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, x - fromX, y - fromY);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The tile sheet holds the tiles in solved order, a board's row of them to each of its rows.
void DrawTile(cairo_t* cr, int col, int row) {
  const int v = board.At(col, row);
  const Rect cell = CellRect(col, row);
  Copy(cr, Picture(IDB_TILES), kCellPixels * ((v - 1) % kBoardSize),
       kCellPixels * ((v - 1) / kBoardSize), kCellPixels, kCellPixels, cell.left, cell.top);
}

void DrawButton(cairo_t* cr, int index, bool hover) {
  const ButtonPlace& b = kButtonPlaces[index];
  Copy(cr, Picture(hover ? b.hoverImage : b.normalImage), 0, 0, b.right - b.left, b.bottom - b.top,
       b.left, b.top);
}

// The timer text, centred in its strip on a box of its background colour just large enough
// for it; the text is black, in a bold face of a fixed pixel size like the skin's. At that
// size the face's digits are about 8 pixels wide, so from five digits on ("Time elapsed -
// 10000") the text would be wider than the strip: such a count is drawn in the largest
// smaller size that leaves the strip's ends showing, so every count the table can store is
// read whole.
constexpr int kTimerFontPixels = 12;
constexpr int kTimerTextRoom = kTimerRight - kTimerLeft - 2;

// The layout of `text` at `size` (in Pango units of a pixel); its size in pixels.
void SetTimerFont(PangoLayout* layout, int size, int* width, int* height) {
  PangoFontDescription* font = pango_font_description_from_string("Sans Bold");
  pango_font_description_set_absolute_size(font, size);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_get_pixel_size(layout, width, height);
}

void DrawTimerText(cairo_t* cr) {
  char text[32];
  g_snprintf(text, sizeof text, "Time elapsed - %d", gameState.elapsedSeconds);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_text(layout, text, -1);
  int size = kTimerFontPixels * PANGO_SCALE, width, height;
  SetTimerFont(layout, size, &width, &height);
  if (width > kTimerTextRoom) {
    // The width grows about as the size: start from that guess, then step down to a fit.
    size = static_cast<int>(int64_t{size} * kTimerTextRoom / width);
    SetTimerFont(layout, size, &width, &height);
    while (width > kTimerTextRoom && size > PANGO_SCALE) {
      size -= PANGO_SCALE / 8;
      SetTimerFont(layout, size, &width, &height);
    }
  }
  const int x = kTimerLeft + (kTimerRight - kTimerLeft - width) / 2;
  const int y = kTimerTop + (kTimerBottom - kTimerTop - height) / 2;

  cairo_save(cr);
  cairo_rectangle(cr, kTimerLeft, kTimerTop, kTimerRight - kTimerLeft, kTimerBottom - kTimerTop);
  cairo_clip(cr);
  // kTimerTextBackground is a Windows COLORREF: 0x00BBGGRR.
  cairo_set_source_rgb(cr, (kTimerTextBackground & 0xFF) / 255.0,
                       ((kTimerTextBackground >> 8) & 0xFF) / 255.0,
                       ((kTimerTextBackground >> 16) & 0xFF) / 255.0);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

Rect ButtonImageRect(int index) {
  const ButtonPlace& b = kButtonPlaces[index];
  return {b.left, b.top, b.right, b.bottom};
}

// The button whose hover image the next paint of it draws: the one a hover change lit, until
// a paint has drawn it; -1 for none.
int buttonToLight = -1;

// Whether a paint draws all of `r` (the toolkit clips it to what is being repainted).
bool Paints(cairo_t* cr, const Rect& r) {
  cairo_region_t* area = cairo_region_create();
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  if (clip->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < clip->num_rectangles; ++i) {
      const cairo_rectangle_t& c = clip->rectangles[i];
      const cairo_rectangle_int_t whole = {static_cast<int>(c.x), static_cast<int>(c.y),
                                           static_cast<int>(c.width), static_cast<int>(c.height)};
      cairo_region_union_rectangle(area, &whole);
    }
  }
  cairo_rectangle_list_destroy(clip);
  const cairo_rectangle_int_t want = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  const bool all = cairo_region_contains_rectangle(area, &want) == CAIRO_REGION_OVERLAP_IN;
  cairo_region_destroy(area);
  return all;
}

}  // namespace

void RedrawArea(GtkWidget* window, const Rect& r) {
  gtk_widget_queue_draw_area(window, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool LoadSkin() {
  bool whole = true;
  for (const PictureFile& file : kPictureFiles) {
    int* hot = hotSpots[file.id - kFirstId];
    pictures[file.id - kFirstId] = ReadPictureResource(file.name, &hot[0], &hot[1]);
    whole = whole && pictures[file.id - kFirstId];
  }
  GdkDisplay* display = gdk_display_get_default();
  for (int d = 0; d < static_cast<int>(NoMove); ++d) {
    const int id = kArrowCursors[d];
    arrows[d] = display && Picture(id)
                    ? gdk_cursor_new_from_surface(display, Picture(id), hotSpots[id - kFirstId][0],
                                                  hotSpots[id - kFirstId][1])
                    : nullptr;
  }
  arrows[NoMove] = display ? gdk_cursor_new_from_name(display, "default") : nullptr;
  cairo_surface_t* iconPicture = Picture(IDI_ZELVO);
  icon = iconPicture ? gdk_pixbuf_get_from_surface(iconPicture, 0, 0,
                                                   cairo_image_surface_get_width(iconPicture),
                                                   cairo_image_surface_get_height(iconPicture))
                     : nullptr;
  for (int size : kWindowIconSizes) {
    char path[64];
    g_snprintf(path, sizeof path, "%sicons/hicolor/%dx%d/apps/zelvo.png", kResourceFolder, size,
               size);
    GdkPixbuf* picture = gdk_pixbuf_new_from_resource(path, nullptr);
    whole = whole && picture;
    if (picture) windowIcons = g_list_append(windowIcons, picture);
  }
  return whole;
}

void FreeSkin() {
  for (cairo_surface_t*& p : pictures) {
    if (p) cairo_surface_destroy(p);
    p = nullptr;
  }
  for (GdkCursor*& c : arrows) {
    if (c) g_object_unref(c);
    c = nullptr;
  }
  if (icon) g_object_unref(icon);
  icon = nullptr;
  g_list_free_full(windowIcons, g_object_unref);
  windowIcons = nullptr;
}

void PaintWindow(cairo_t* cr) {
  Copy(cr, Picture(IDB_BACKGROUND), 0, 0, kWindowWidth, kWindowHeight, 0, 0);
  // A paint shows every button normal, the hovered one included, but for the one a hover
  // change asked to light: a repaint the game did not ask for (the window restored, a dialog
  // moved off it) shows it normal, and it is lit again only when the pointer leaves it and
  // comes back, as on Windows.
  for (int i = 0; i < kButtonCount; ++i) {
    const bool lit = i == inputState.hoverButton && i == buttonToLight;
    DrawButton(cr, i, lit);
    if (i == buttonToLight && Paints(cr, ButtonImageRect(i))) buttonToLight = -1;
  }
  if (!gameState.running) return;

  DrawTimerText(cr);
  for (int col = 0; col < kBoardSize; ++col)
    for (int row = 0; row < kBoardSize; ++row)
      if (board.At(col, row) != 0) DrawTile(cr, col, row);
}

GdkCursor* PointerFor(int dir) {
  return arrows[dir >= 0 && dir < static_cast<int>(NoMove) ? dir : static_cast<int>(NoMove)];
}

GdkPixbuf* GameIcon() { return icon; }

GList* WindowIcons() { return windowIcons; }

void RedrawTimerText(GtkWidget* window) {
  RedrawArea(window, {kTimerLeft, kTimerTop, kTimerRight, kTimerBottom});
}

void RedrawMove(GtkWidget* window, int oldGapCol, int oldGapRow, int col, int row) {
  RedrawArea(window, CellRect(col, row));
  RedrawArea(window, CellRect(oldGapCol, oldGapRow));
}

void RedrawHoverChange(GtkWidget* window, int from, int to) {
  buttonToLight = to;
  if (from != -1) RedrawArea(window, ButtonImageRect(from));
  if (to != -1) RedrawArea(window, ButtonImageRect(to));
}
