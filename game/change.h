// The changes of what the window shows, each with the areas of the window it covers: what a
// front end draws at once (DrawChange, game/scene.h) or repaints.
#pragma once

#include "game/geometry.h"

struct GameWindow;

enum ChangeKind {
  MoveChange,   // a tile slid: the clicked cell shows the background, the old gap the tile
  TickChange,   // the count changed: the timer text
  HoverChange,  // the highlight moved: a button back to normal, another lit
  FocusChange,  // the keyboard's focus moved: its mark off one control and onto another
  BoardChange,  // a new game or its end: every cell and the timer, which a repaint shows
};

// One change of what the window shows, and the areas of the window it covers (at most two).
struct SceneChange {
  ChangeKind kind;
  int areaCount;
  Rect areas[2];
  // MoveChange: the old gap's cell, which now holds the tile, and the clicked cell, now the gap.
  int oldGapCol, oldGapRow, col, row;
  // HoverChange: the button left and the button entered, -1 for none. FocusChange: the node
  // the focus left and the one it moved to (game/accessibility.h), -1 for none.
  int from, to;
};

SceneChange MoveChangeOf(int oldGapCol, int oldGapRow, int col, int row);
SceneChange TickChangeOf();
SceneChange HoverChangeOf(int from, int to);
// A new game or its end, for a screen reader: covers no area (the game asks for the repaint).
SceneChange BoardChangeOf();
// A change of `kind` that covers no area yet.
SceneChange NoChange(ChangeKind kind);

