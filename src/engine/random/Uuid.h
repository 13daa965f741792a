#pragma once

#include <string>

namespace Engine {

// A new random (version 4) unique id, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". It never draws from the
// game's shared generator, so seeded runs replay the same game whatever ids are made.
std::string NewUuid();

}  // namespace Engine
