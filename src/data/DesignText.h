#pragma once

#include <string>

#include "data/ContentCheck.h"

namespace Vexlar {

// The design texts' language table of the running game's content (empty when it has none or
// cannot be read), read again whenever the game reads another content folder.
const LanguageTable& DesignLanguage();
// The English text of a design text key, or the key itself when the table has no text for it.
// Every screen shows design texts through this until the game's localization exists.
std::string DesignText(const std::string& key);

}  // namespace Vexlar
