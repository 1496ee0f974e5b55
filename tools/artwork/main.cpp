// zelvo-artwork OUTDIR: draws every picture, cursor and icon of the game and
// writes them into OUTDIR (normally the repository's resources/ directory).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const zelvo::artwork::ArtFile& file : zelvo::artwork::render_artwork()) {
      std::ofstream out(dir / file.name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(file.bytes.data()),
                std::streamsize(file.bytes.size()));
      out.close();
      if (!out) throw std::runtime_error("cannot write " + (dir / file.name).string());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelvo-artwork: %s\n", e.what());
    return 1;
  }
  return 0;
}
