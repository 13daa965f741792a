// Compares a screenshot with its golden image within a tolerance, for golden-image tests.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Decides whether two pictures are equal within a tolerance and reports the result through one
// printed line and the exit status. The arguments are read first; --bless then copies the file and
// ends before any picture is loaded. Otherwise both files are converted to one pixel format,
// compared channel by channel, and a difference picture is built during the same pass. That
// picture is written only when too many pixels differ.
const char* kHelp =
    "usage: image-diff [options] GOLDEN.png ACTUAL.png\n"
    "\n"
    "Compares ACTUAL with GOLDEN pixel by pixel. A pixel differs when one of its channels (red,\n"
    "green, blue or alpha) differs by more than --max-delta. The images match when they have the\n"
    "same size and at most --max-pixels pixels differ.\n"
    "\n"
    "  --max-delta D    channel difference (0..255) still counted as equal; default 0\n"
    "  --max-pixels N   differing pixels allowed; default 0\n"
    "  --diff FILE      where to write the difference picture on a mismatch (the golden dimmed,\n"
    "                   differing pixels in red, brighter for bigger differences);\n"
    "                   default ACTUAL with .diff.png in place of .png\n"
    "  --bless          make ACTUAL the new golden: copies it over GOLDEN (creating folders),\n"
    "                   compares nothing, exits 0. Bless only after looking at ACTUAL.\n"
    "  --help           this text\n"
    "\n"
    "Prints one line: the number of differing pixels and the largest channel difference.\n"
    "Exit status: 0 match (or blessed), 1 mismatch, 2 wrong arguments or unreadable files.\n";

// The caller owns the returned surface and must free it. Converting to ARGB8888 gives both
// pictures the same 32-bit layout, which Pixel and ChannelDelta rely on.
SDL_Surface* Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    std::fprintf(stderr, "image-diff: cannot read %s: %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return image;
}

Uint32 Pixel(const SDL_Surface* s, int x, int y) {
  // The pitch is a row's length in bytes and may include padding, so the row is found on a byte
  // pointer before x counts whole pixels.
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Takes the largest channel difference, not the sum: 0xFF102030 against 0xFF142130 gives 4, not 5.
int ChannelDelta(Uint32 a, Uint32 b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Both channels become int before the subtraction, because an unsigned difference below zero
    // would wrap to a huge number.
    int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    worst = std::max(worst, d);
  }
  return worst;
}

bool ParseInt(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  // The whole text must be a number of zero or more: "" stops at its start, "3x" leaves an x and
  // "-1" is negative, so all three are refused.
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long maxDelta = 0, maxPixels = 0;
  bool bless = false;
  std::string diffPath;
  std::string files[2];
  int fileCount = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (arg == "--bless") {
      bless = true;
    } else if ((arg == "--max-delta" || arg == "--max-pixels" || arg == "--diff") && i + 1 < argc) {
      // An option that stands last has no value to take; it fails the condition above, falls to
      // the "--" branch and gets the help text with status 2.
      const char* value = argv[++i];
      if (arg == "--diff") {
        diffPath = value;
      } else if (!ParseInt(value, arg == "--max-delta" ? maxDelta : maxPixels)) {
        std::fprintf(stderr, "image-diff: %s needs a whole number, not %s\n", arg.c_str(), value);
        return 2;
      }
    } else if (arg.rfind("--", 0) == 0 || fileCount == 2) {
      std::fputs(kHelp, stderr);
      return 2;
    } else {
      files[fileCount++] = arg;
    }
  }
  if (fileCount != 2) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  const std::string& golden = files[0];
  const std::string& actual = files[1];
  if (bless) {
    std::error_code ec;
    std::filesystem::path target(golden);
    // A bare file name has no folder to create. An error here needs no check of its own, since
    // copy_file sets ec again and fails if the folder is missing.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::copy_file(actual, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "image-diff: cannot copy %s to %s: %s\n", actual.c_str(), golden.c_str(), ec.message().c_str());
      return 2;
    }
    std::printf("blessed %s as %s\n", actual.c_str(), golden.c_str());
    return 0;
  }
  SDL_Surface* expected = Load(golden);
  // ACTUAL is not loaded once GOLDEN has failed, so only one error is printed.
  SDL_Surface* got = expected != nullptr ? Load(actual) : nullptr;
  if (expected == nullptr || got == nullptr) return 2;
  if (expected->w != got->w || expected->h != got->h) {
    std::printf("sizes differ: golden %dx%d, actual %dx%d\n", expected->w, expected->h, got->w, got->h);
    return 1;
  }
  long differing = 0;
  int worst = 0;
  SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, got->w, got->h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < got->h; ++y) {
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(diff->pixels) + y * diff->pitch);
    for (int x = 0; x < got->w; ++x) {
      Uint32 a = Pixel(expected, x, y), b = Pixel(got, x, y);
      int delta = ChannelDelta(a, b);
      // Counts differences within the tolerance too, so a match may report 0 differing pixels and
      // still a largest difference of 3.
      worst = std::max(worst, delta);
      if (delta > maxDelta) {
        ++differing;
        // Starts at 96 so that even a difference of 1 is visible (97), and reaches full red at
        // 159.
        Uint32 red = static_cast<Uint32>(std::min(255, 96 + delta));
        out[x] = 0xFF000000u | (red << 16);
      } else {
        // The golden, dimmed to grey, so the differences stand out where they are.
        Uint32 grey = (((a >> 16) & 0xFF) + ((a >> 8) & 0xFF) + (a & 0xFF)) / 9;
        // Dividing the three channels' sum by 9 gives a third of their average, at most 85 for
        // white, so the grey stays darker than the faintest red.
        out[x] = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
      }
    }
  }
  bool match = differing <= maxPixels;
  std::printf("%ld pixels differ (largest channel difference %d); allowed: %ld pixels beyond %ld\n", differing, worst,
              maxPixels, maxDelta);
  if (!match) {
    if (diffPath.empty()) {
      diffPath = actual;
      // shot.png becomes shot.diff.png, while a name without that ending keeps all of it: shot.bmp
      // becomes shot.bmp.diff.png.
      if (diffPath.size() > 4 && diffPath.substr(diffPath.size() - 4) == ".png") diffPath.resize(diffPath.size() - 4);
      diffPath += ".diff.png";
    }
    if (IMG_SavePNG(diff, diffPath.c_str()) == 0) {
      std::printf("difference picture: %s\n", diffPath.c_str());
    } else {
      // A picture that cannot be written changes only the message; the exit status still says
      // mismatch.
      std::fprintf(stderr, "image-diff: cannot write %s: %s\n", diffPath.c_str(), IMG_GetError());
    }
  }
  SDL_FreeSurface(diff);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(got);
  return match ? 0 : 1;
}
