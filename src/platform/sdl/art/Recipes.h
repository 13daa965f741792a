#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/art/ArtKit.h"

namespace Vexlar::Art {

// The sprite registry's recipes by name (every family together).
const Recipe* FindRecipe(std::string_view name);
std::vector<const Recipe*> AllRecipes();

// Whether the sprite looks the same at every angle (a disc, a ring, a round glow), so a turned
// copy may be drawn unturned.
bool IsRound(std::string_view name);

// Paints the sprite `name` at pixelWidth x pixelHeight into straight-alpha ARGB8888 pixels.
// `pixelsPerCanvasPixel` is how many pixels one canvas pixel covers where the sprite is shown
// (panels keep their borders that wide). An unknown name paints a magenta checker and answers
// false.
bool PaintSprite(std::string_view name, int pixelWidth, int pixelHeight, float pixelsPerCanvasPixel,
                 std::vector<uint32_t>& argb);

}  // namespace Vexlar::Art
