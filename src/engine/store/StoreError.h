#pragma once

#include <stdexcept>

namespace Engine {

// Thrown by the stores when a write cannot be committed or a save cannot be opened. The message is written
// for the player's log: it says what failed and where, so the caller can print it as it is.
class StoreError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

}  // namespace Engine
