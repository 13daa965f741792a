#pragma once

#include <string>

namespace Vexlar {

// The text of a design text key in the player's language, its escapes resolved; a key that language
// lacks shows its English text, else the key itself. Every screen shows design texts through this.
std::string DesignText(const std::string& key);

}  // namespace Vexlar
