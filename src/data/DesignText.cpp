#include "data/DesignText.h"

#include "engine/Runtime.h"
#include "services/localization/Localization.h"

namespace Vexlar {

std::string DesignText(const std::string& key) {
  if (!Engine::Runtime::HasCurrent()) return key;
  // A text the current language lacks is shown as authored: in English, else as its key.
  std::string text = Localization::GetContentOfKey(key, true);
  if (text.empty()) text = Localization::GetContentOfKey("en", key, true);
  return text.empty() ? key : text;
}

}  // namespace Vexlar
