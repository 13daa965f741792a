// Prints the facts a screenshot test checks: "WIDTH HEIGHT COLOURS", the number of distinct
// colours counting alpha. Exit 1 when the file cannot be read.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <unordered_set>

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: png-info FILE.png\nprints: WIDTH HEIGHT DISTINCT_COLOURS\n");
    return argc == 2 ? 0 : 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "png-info: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (image == nullptr) {
    std::fprintf(stderr, "png-info: cannot convert %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::unordered_set<Uint32> colours;
  for (int y = 0; y < image->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
    colours.insert(row, row + image->w);
  }
  std::printf("%d %d %zu\n", image->w, image->h, colours.size());
  SDL_FreeSurface(image);
  return 0;
}
