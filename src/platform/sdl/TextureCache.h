#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <utility>

struct SDL_Texture;

namespace Vexlar::Sdl {

// Textures made on demand and kept while they are used, up to a budget of pixels; the least
// recently used go first. One cache belongs to one renderer (textures do not move between them).
struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every pixel has full alpha
};

template <typename Key>
class TextureCache {
 public:
  using Entry = TextureEntry;
  using Destroy = void (*)(SDL_Texture*);

  TextureCache(int64_t pixelBudget, size_t entryLimit, Destroy destroy)
      : budget_(pixelBudget), limit_(entryLimit), destroy_(destroy) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The entry for `key`, marked as just used; null when there is none.
  const Entry* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.end(), order_, it->second);
    return &it->second->second;
  }

  // Keeps a new texture (the cache destroys it later), evicting old ones beyond the budget.
  const Entry* Add(const Key& key, Entry entry) {
    order_.emplace_back(key, entry);
    index_[key] = std::prev(order_.end());
    pixels_ += static_cast<int64_t>(entry.width) * entry.height;
    // Never evict the entry just added, even when it alone is over budget.
    while ((pixels_ > budget_ || order_.size() > limit_) && order_.size() > 1) Evict();
    return &order_.back().second;
  }

  // Drops the entry for `key`, if any (its texture is destroyed).
  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    order_.splice(order_.begin(), order_, it->second);
    Evict();
  }

  void Clear() {
    while (!order_.empty()) Evict();
  }
  size_t size() const { return order_.size(); }

 private:
  void Evict() {
    auto& [key, entry] = order_.front();
    pixels_ -= static_cast<int64_t>(entry.width) * entry.height;
    if (entry.texture != nullptr) destroy_(entry.texture);
    index_.erase(key);
    order_.pop_front();
  }

  int64_t budget_;
  size_t limit_;
  Destroy destroy_;
  int64_t pixels_ = 0;
  std::list<std::pair<Key, Entry>> order_;
  std::map<Key, typename std::list<std::pair<Key, Entry>>::iterator> index_;
};

}  // namespace Vexlar::Sdl
