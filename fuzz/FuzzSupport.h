#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "engine/assets/AssetSource.h"

namespace Vexlar::Fuzz {

// A broken promise of a decoder: say which and abort, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Check(bool ok, std::string_view what, std::string_view detail = {}) {
  if (!ok) Fail(what, detail);
}

// The shipped catalogue, read once per process.
inline const GameData& ShippedGameData() {
  static const GameData data(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  return data;
}

// A shipped content file's text ("Data/language.csv").
inline std::string ShippedAsset(std::string_view relative) {
  return Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets").ReadText(relative);
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Vexlar::Fuzz
