// Zelvo's artwork, drawn entirely by code: the window skin, the tile sheet,
// the buttons, the arrow cursors and the program icon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArtFile {
  std::string name;  // path inside the resources directory, with "/" between folders
  std::vector<uint8_t> bytes;
};

// Renders every resource file. The result depends on nothing but this code.
std::vector<ArtFile> RenderArtwork();
