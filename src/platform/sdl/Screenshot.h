#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace Vexlar::Sdl {

// Reads the renderer's current target in the given area (before it is presented: afterwards the
// back buffer is undefined) and writes it as a PNG. False with the reason on failure.
bool SaveRendererPng(SDL_Renderer* renderer, int x, int y, int width, int height, const std::filesystem::path& file,
                     std::string& error);

}  // namespace Vexlar::Sdl
