// Rectangles and points in the skin's pixels, as the game and every front end speak of them.
#pragma once

// A rectangle: left and top inside, right and bottom just outside, as the Windows RECT.
struct Rect {
  int left, top, right, bottom;
};

// A point, x to the right and y downwards.
struct Point {
  int x, y;
};
