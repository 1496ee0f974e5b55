// zelvo-artwork OUTDIR: draws every picture, cursor and icon of the game and writes them into
// OUTDIR (normally the repository's resources/ directory).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "artwork.h"

// Renders all the pictures first, then writes them one by one, stopping at the first that fails;
// files already written stay. Exit status 2 means wrong usage, 1 a failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "zelvo-artwork: cannot create %s: %s\n", dir.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  for (const ArtFile& file : RenderArtwork()) {
    const std::filesystem::path path = dir / file.name;
    // A name may include a subdirectory. The error is not tested here because opening the file
    // then fails too.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    // Closing flushes buffered bytes, so it must precede the test for late write errors to show.
    out.close();
    if (!out) {
      std::fprintf(stderr, "zelvo-artwork: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
