// The skin's pictures, the pointers and the icon: each file of resources/ with its resource
// number and kind, once. The Windows resource script makes its entries from this list, the
// native program's resource bundle and its table of pictures are made from it too.
//
// ZELVO_PICTURES(ENTRY) expands ENTRY(number, kind, "file") for each, where kind is the
// resource script's word for it (ICON, BITMAP or CURSOR). Plain preprocessor lines only: the
// resource compiler reads this file.
#pragma once

#include "resources/resource.h"

#define ZELVO_PICTURES(ENTRY)                                    \
  ENTRY(IDI_ZELVO, ICON, "zelvo.ico")                            \
  ENTRY(IDB_ABOUT, BITMAP, "button_about.bmp")                   \
  ENTRY(IDB_ABOUT_HOVER, BITMAP, "button_about_hover.bmp")       \
  ENTRY(IDB_CLOSE, BITMAP, "button_close.bmp")                   \
  ENTRY(IDB_CLOSE_HOVER, BITMAP, "button_close_hover.bmp")       \
  ENTRY(IDB_MINIMISE, BITMAP, "button_minimise.bmp")             \
  ENTRY(IDB_MINIMISE_HOVER, BITMAP, "button_minimise_hover.bmp") \
  ENTRY(IDB_TILES, BITMAP, "tiles.bmp")                          \
  ENTRY(IDB_NEW_GAME, BITMAP, "button_newgame.bmp")              \
  ENTRY(IDB_NEW_GAME_HOVER, BITMAP, "button_newgame_hover.bmp")  \
  ENTRY(IDB_RESULTS, BITMAP, "button_results.bmp")               \
  ENTRY(IDB_RESULTS_HOVER, BITMAP, "button_results_hover.bmp")   \
  ENTRY(IDB_BACKGROUND, BITMAP, "background.bmp")                \
  ENTRY(IDCUR_ARROW_UP, CURSOR, "arrow_up.cur")                  \
  ENTRY(IDCUR_ARROW_DOWN, CURSOR, "arrow_down.cur")              \
  ENTRY(IDCUR_ARROW_LEFT, CURSOR, "arrow_left.cur")              \
  ENTRY(IDCUR_ARROW_RIGHT, CURSOR, "arrow_right.cur")
