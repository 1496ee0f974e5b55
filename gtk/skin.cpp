// Loading and drawing the skin. Everything is a plain copy from a picture: nothing is scaled.
#include "gtk/skin.h"

#include "game/front_end.h"
#include "game/globals.h"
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
// The arrows by move code, and the desktop's standard pointer for NoMove.
GdkCursor* arrows[NoMove + 1];
GdkPixbuf* icon;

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

// The timer text is black, in a bold face of a fixed pixel size like the skin's.
constexpr int kTimerFontPixels = 12;

}  // namespace

// The scene's canvas: the cairo context of one paint, clipped by the toolkit to what is being
// repainted.
struct Canvas {
  cairo_t* cr;
};

void CopyPicture(Canvas* canvas, int picture, Point from, const Rect& to) {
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

void DrawTimerText(Canvas* canvas, const TimerText& timer) {
  cairo_t* cr = canvas->cr;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans Bold");
  pango_font_description_set_absolute_size(font, kTimerFontPixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, timer.text, -1);
  int width, height;
  pango_layout_get_pixel_size(layout, &width, &height);
  const Rect& box = timer.box;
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
}

// The button under the pointer shows lit: a hover change is a repaint of its buttons.
void PaintWindow(cairo_t* cr) {
  Canvas canvas = {cr};
  PaintScene(&canvas, inputState.hoverButton);
}

GdkCursor* PointerFor(int dir) {
  return arrows[dir >= 0 && dir < static_cast<int>(NoMove) ? dir : static_cast<int>(NoMove)];
}

GdkPixbuf* GameIcon() { return icon; }

void ShowChange(GameWindow* window, const SceneChange& change) {
  for (int i = 0; i < change.areaCount; ++i) RedrawArea(AsWidget(window), change.areas[i]);
}
