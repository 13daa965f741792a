#include "engine/audio/SoundBank.h"

namespace Engine {

void SoundBank::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  std::string name = clip->name();
  entries_[std::move(name)] = Entry{{}, std::move(clip)};
}

void SoundBank::AddRecipe(std::string name, Recipe recipe) { entries_[std::move(name)] = Entry{std::move(recipe), {}}; }

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  const Entry& entry = it->second;
  if (!entry.clip && entry.recipe) entry.clip = std::make_shared<const AudioClip>(entry.recipe(it->first));
  return entry.clip;
}

bool SoundBank::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

void SoundBank::BuildAll() const {
  for (const auto& [name, entry] : entries_) Get(name);
}

}  // namespace Engine
