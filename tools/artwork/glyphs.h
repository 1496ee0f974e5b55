// Letter shapes kept in the code: a small pixel font for button labels and
// centre-line strokes for the tile numbers and the title.
#pragma once

#include <functional>
#include <string>

#include "raster.h"

// The label font: capitals are 7 pixels tall (rows 0..6), lowercase letters
// 5 (rows 2..6); descenders reach row 8. Letters are one pixel apart.
constexpr int kLabelCapHeight = 7;
int LabelWidth(const std::string& text);
// Calls visit(x, y) for every set pixel of the text, its top-left at (0, 0).
void ForEachLabelPixel(const std::string& text, const std::function<void(int, int)>& visit);

// The centre line of a digit in a unit box: x from 0 (left) to 1 (right),
// y from 0 (top) to 1 (bottom).
Stroke DigitStroke(int digit);

// A title letter in pixels: origin at the left end of the baseline, y down
// (so letters lie at negative y). `cap` is the capital height, `xHeight`
// the lowercase height and `pen` the stroke width, all measured over the
// outside of the ink. Sets `advance` to the letter's width.
Stroke TitleLetter(char letter, double cap, double xHeight, double pen, double& advance);
