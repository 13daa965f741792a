/*
 * Evaluates keyed timelines and looks up parts of a skeleton by name. SampleKeys() finds the two
 * keys around a time, eases the progress between them with the earlier key's curve and blends
 * their values. Lookups are linear and return the first match; the pointers they give point into
 * the data's vectors, so growing those vectors can invalidate them.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>

namespace Engine {

float EvaluateCurve(Curve curve, float p) {
  switch (curve) {
    case Curve::Linear:
      return p;
    case Curve::Stepped:
      return 0;
    case Curve::EaseIn:
      return p * p;
    case Curve::EaseOut:
      return 1 - (1 - p) * (1 - p);
    case Curve::EaseInOut:
      return 0.5f - 0.5f * std::cos(p * 3.14159265358979323846f);
    case Curve::BackOut: {
      // Overshoots by about a tenth before settling: the snap of a strike.
      float q = p - 1;
      // At p = 0 the terms cancel to 0, at p = 1 they vanish and leave 1, and at p = 0.5 the
      // result is about 1.09.
      return 1 + 2.70158f * q * q * q + 1.70158f * q * q;
    }
  }
  return p;
}

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

template <typename T>
T Sample(const std::vector<Key<T>>& keys, float time) {
  if (keys.empty()) return T{};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Timelines are short (a handful of keys), so a linear scan beats a search.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  // The early returns guarantee a key after i. With linear keys 0 at time 0 and 3 at 0.8, time 0.4
  // gives p = 0.5 and the value 1.5. Where two inner keys share a time, the scan stops on the
  // later one, so its value applies from that moment.
  const Key<T>& from = keys[i];
  const Key<T>& to = keys[i + 1];
  float span = to.time - from.time;
  float p = span > 0 ? (time - from.time) / span : 1;
  return Lerp(from.value, to.value, EvaluateCurve(from.curve, p));
}

template <typename List>
auto FindByName(const List& list, std::string_view name) -> decltype(&list.front()) {
  for (const auto& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

template <typename List>
int IndexByName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

float SampleKeys(const std::vector<FloatKey>& keys, float time) { return Sample(keys, time); }
Vec2 SampleKeys(const std::vector<Vec2Key>& keys, float time) { return Sample(keys, time); }
Color SampleKeys(const std::vector<ColorKey>& keys, float time) { return Sample(keys, time); }

const SkinEntry* SkinData::Find(int slot) const {
  for (const auto& entry : entries) {
    if (entry.slot == slot) return &entry;
  }
  return nullptr;
}

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }
int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }
const SkinData* SkeletonData::FindSkin(std::string_view skinName) const { return FindByName(skins, skinName); }
const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
  return FindByName(animations, animationName);
}

}  // namespace Engine
