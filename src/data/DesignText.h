#pragma once

#include <string>

#include "data/ContentCheck.h"

namespace Vexlar {

// The design texts' language table of the running game's content (empty when it has none or
// cannot be read), read again whenever the game reads another content folder.
const LanguageTable& DesignLanguage();
// The text of a design text key in the player's language, its escapes resolved; a key that language
// lacks shows its English text, else the key itself. Every screen shows design texts through this.
std::string DesignText(const std::string& key);

}  // namespace Vexlar
