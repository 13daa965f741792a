#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Vexlar {

// A map authored as two parallel arrays. After reading, Rebuild() turns the arrays into the map:
// when both exist with the same length the map is cleared and filled in array order (a repeated
// key keeps its last value) and the arrays are dropped; otherwise the map is left as it is.
template <typename TKey, typename TValue>
class SerializableDictionary {
 public:
  // The authored arrays; absent until read.
  std::optional<std::vector<TKey>> m_keys;
  std::optional<std::vector<TValue>> m_values;

  // Returns false when the arrays could not be used (missing or of different lengths).
  bool Rebuild() {
    if (!m_keys || !m_values || m_keys->size() != m_values->size()) return false;
    map_.clear();
    for (size_t i = 0; i < m_keys->size(); ++i) map_[(*m_keys)[i]] = std::move((*m_values)[i]);
    m_keys.reset();
    m_values.reset();
    return true;
  }

  // Read access to the rebuilt map.
  const std::map<TKey, TValue>& map() const { return map_; }
  std::map<TKey, TValue>& map() { return map_; }
  const TValue* Find(const TKey& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }

 private:
  std::map<TKey, TValue> map_;
};

}  // namespace Vexlar
