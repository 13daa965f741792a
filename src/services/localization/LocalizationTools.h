#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Vexlar {

// The script command `language CODE` (chooses a language as the settings popup does; a code the
// table lacks fails the script) and the dump's member "language": the current code and the list.
void RegisterLocalizationTools();
nlohmann::json LocalizationDump();

}  // namespace Vexlar
