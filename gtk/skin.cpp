// Loading and drawing the skin. Everything is a plain copy from a picture, enlarged by the
// window's whole scale factor with each pixel a sharp square, never smoothed.
#include "gtk/skin.h"

#include "game/front_end.h"
#include "game/input.h"
#include "game/layout.h"
#include "game/picture_list.h"
#include "game/pictures.h"
#include "game/scene.h"
#include "gtk/game_window.h"

namespace {

// Where the resources/ files are in the program's resource bundle (gtk/zelvo.gresource.xml).
constexpr char kResourceFolder[] = "/zelvo/";

struct PictureFile {
  int id;
  const char* name;
};

// The files the Windows program's resource script names, by the same numbers.
#define PICTURE_FILE(number, kind, file) {number, file},
constexpr PictureFile kPictureFiles[] = {ZELVO_PICTURES(PICTURE_FILE)};
#undef PICTURE_FILE

// The pictures are few and long-lived: kept by resource number.
constexpr int kFirstId = 100, kLastId = 160;
cairo_surface_t* pictures[kLastId - kFirstId + 1];
int hotSpots[kLastId - kFirstId + 1][2];
// The arrows by move code, and the desktop's standard pointer for NoMove, at the scale factor
// they were made for.
GdkCursor* arrows[NoMove + 1];
int arrowScale;
GdkPixbuf* icon;
// The window's icon in every size the artwork draws, so the desktop picks the one it shows
// (a taskbar's, a switcher's) instead of scaling one.
constexpr int kWindowIconSizes[] = {16, 32, 48, 64, 128, 256};
GList* windowIcons;

cairo_surface_t* Picture(int id) {
  return id >= kFirstId && id <= kLastId ? pictures[id - kFirstId] : nullptr;
}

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

// A picture enlarged `scale` times, each of its pixels a scale x scale square, marked as
// drawn at that scale: the toolkit shows it the picture's own size in the window's units.
cairo_surface_t* Enlarged(cairo_surface_t* picture, int scale) {
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  cairo_surface_t* big =
      cairo_image_surface_create(cairo_image_surface_get_format(picture), width * scale,
                                 height * scale);
  cairo_t* cr = cairo_create(big);
  cairo_scale(cr, scale, scale);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_set_device_scale(big, scale, scale);
  return big;
}

void FreeArrows() {
  for (GdkCursor*& c : arrows) {
    if (c) g_object_unref(c);
    c = nullptr;
  }
  arrowScale = 0;
}

// The arrows at `scale`: each picture enlarged with its hot spot, which stays on the same
// pixel of the picture.
void MakeArrows(int scale) {
  FreeArrows();
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  for (int d = 0; d < static_cast<int>(NoMove); ++d) {
    const int id = kArrowCursors[d];
    if (!Picture(id)) continue;
    cairo_surface_t* big = Enlarged(Picture(id), scale);
    // The hot spot in the window's units, which the toolkit multiplies by the scale.
    arrows[d] = gdk_cursor_new_from_surface(display, big, hotSpots[id - kFirstId][0],
                                            hotSpots[id - kFirstId][1]);
    cairo_surface_destroy(big);
  }
  arrows[NoMove] = gdk_cursor_new_from_name(display, "default");
  arrowScale = scale;
}

// The timer text is black, in a bold face of a fixed pixel size like the skin's.
constexpr int kTimerFontPixels = 12;

// The layout of its text at `size` (in Pango units of a pixel); its size in pixels.
void SetTimerFont(PangoLayout* layout, int size, int* width, int* height) {
  PangoFontDescription* font = pango_font_description_from_string("Sans Bold");
  pango_font_description_set_absolute_size(font, size);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_get_pixel_size(layout, width, height);
}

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

// The scene's canvas: the cairo context of one paint, clipped by the toolkit to what is being
// repainted.
struct Canvas {
  cairo_t* cr;
};

void CopySkinPicture(Canvas* canvas, int picture, Point from, const Rect& to) {
  cairo_surface_t* source = Picture(picture);
  if (!source) return;
  cairo_t* cr = canvas->cr;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source, to.left - from.x, to.top - from.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, to.left, to.top, to.right - to.left, to.bottom - to.top);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The timer text is centred in its box on a box of its background colour just large enough
// for it. At the face's size the digits are about 8 pixels wide, so from five digits on
// ("Time elapsed - 10000") the text would be wider than the strip: such a count is drawn in
// the largest smaller size that leaves the strip's ends showing, so every count the table can
// store is read whole.
void DrawSkinTimerText(Canvas* canvas, const TimerText& timer) {
  cairo_t* cr = canvas->cr;
  const Rect& box = timer.box;
  const int room = box.right - box.left - 2;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_text(layout, timer.text, -1);
  int size = kTimerFontPixels * PANGO_SCALE, width, height;
  SetTimerFont(layout, size, &width, &height);
  if (width > room) {
    // The width grows about as the size: start from that guess, then step down to a fit.
    size = static_cast<int>(int64_t{size} * room / width);
    SetTimerFont(layout, size, &width, &height);
    while (width > room && size > PANGO_SCALE) {
      size -= PANGO_SCALE / 8;
      SetTimerFont(layout, size, &width, &height);
    }
  }
  const int x = box.left + (box.right - box.left - width) / 2;
  const int y = box.top + (box.bottom - box.top - height) / 2;

  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_clip(cr);
  // The background is a Windows COLORREF: 0x00BBGGRR.
  cairo_set_source_rgb(cr, (timer.background & 0xFF) / 255.0,
                       ((timer.background >> 8) & 0xFF) / 255.0,
                       ((timer.background >> 16) & 0xFF) / 255.0);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

// The focus mark's dots, each one pixel of the skin (so a square of the desktop's scale),
// inverted: drawn white with the difference operator.
void InvertSkinFocusMark(Canvas* canvas, const Rect& mark, const Rect& clip) {
  cairo_t* cr = canvas->cr;
  cairo_save(cr);
  cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  ForEachFocusMarkDot(mark, clip, [cr](int x, int y) { cairo_rectangle(cr, x, y, 1, 1); });
  cairo_fill(cr);
  cairo_restore(cr);
}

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
  MakeArrows(1);
  cairo_surface_t* iconPicture = Picture(IDI_ZELVO);
  icon = iconPicture ? gdk_pixbuf_get_from_surface(iconPicture, 0, 0,
                                                   cairo_image_surface_get_width(iconPicture),
                                                   cairo_image_surface_get_height(iconPicture))
                     : nullptr;
  return whole;
}

void FreeSkin() {
  for (cairo_surface_t*& p : pictures) {
    if (p) cairo_surface_destroy(p);
    p = nullptr;
  }
  FreeArrows();
  if (icon) g_object_unref(icon);
  icon = nullptr;
  g_list_free_full(windowIcons, g_object_unref);
  windowIcons = nullptr;
}

void PaintWindow(cairo_t* cr) {
  Canvas canvas = {cr};
  Repaint(&canvas);
}

bool PaintsArea(Canvas* canvas, const Rect& rect) { return Paints(canvas->cr, rect); }

GdkCursor* PointerFor(int dir) {
  return arrows[dir >= 0 && dir < static_cast<int>(NoMove) ? dir : static_cast<int>(NoMove)];
}

void SetSkinScale(int scale) {
  if (scale >= 1 && scale != arrowScale) MakeArrows(scale);
}

GdkPixbuf* GameIcon() { return icon; }

cairo_surface_t* GameIconAt(int scale) {
  cairo_surface_t* picture = Picture(IDI_ZELVO);
  return picture ? Enlarged(picture, scale < 1 ? 1 : scale) : nullptr;
}

GList* WindowIcons() {
  // Read when first asked for, after the first frame: the image library's first PNG costs a
  // good part of the game's start (it looks up its loaders and the file types first).
  if (!windowIcons) {
    for (int size : kWindowIconSizes) {
      char path[64];
      g_snprintf(path, sizeof path, "%sicons/hicolor/%dx%d/apps/zelvo.png", kResourceFolder,
                 size, size);
      GdkPixbuf* picture = gdk_pixbuf_new_from_resource(path, nullptr);
      if (picture) windowIcons = g_list_append(windowIcons, picture);
    }
  }
  return windowIcons;
}
