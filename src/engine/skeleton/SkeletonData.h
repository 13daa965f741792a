#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace Engine {

// How a keyframed value travels from one key to the next. The curve belongs to the earlier key.
enum class Curve { Linear, Stepped, EaseIn, EaseOut, EaseInOut, BackOut };

// Eased progress for a linear progress p in 0..1 (Stepped holds 0 until the next key).
float EvaluateCurve(Curve curve, float p);

// A bone of the setup pose: its parent (-1 for a root, always declared before its children) and its
// transform relative to that parent. Rotation in degrees, counter-clockwise; y up.
struct BoneData {
  std::string name;
  int parent = -1;
  Vec2 position{};
  float rotation = 0;
  Vec2 scale = Vec2::One();
};

// What a slot shows: a procedural sprite by name, its size and where it sits, in its bone's units.
// An empty sprite shows nothing.
struct Attachment {
  std::string sprite;
  Vec2 size{1, 1};
  Vec2 offset{};
  float rotation = 0;

  bool operator==(const Attachment&) const = default;
};

// A drawn part on a bone. Slots draw in the order of SkeletonData::slots, back to front.
struct SlotData {
  std::string name;
  int bone = 0;
  Attachment attachment;
  Color color = Color::White();
};

// A skin is a palette: per-slot overrides of the colour and, where a look needs it, the attachment.
// Slots it does not name keep their setup look.
struct SkinEntry {
  int slot = 0;
  std::optional<Color> color;
  std::optional<Attachment> attachment;
};

struct SkinData {
  std::string name;
  std::vector<SkinEntry> entries;

  const SkinEntry* Find(int slot) const;
};

// One key of a timeline; `curve` shapes the way to the next key.
template <typename T>
struct Key {
  float time = 0;
  T value{};
  Curve curve = Curve::Linear;
};
using FloatKey = Key<float>;
using Vec2Key = Key<Vec2>;
using ColorKey = Key<Color>;

// Bone timelines are relative to the setup pose (translate adds, rotate adds degrees, scale
// multiplies), so an animation survives a tweak of the setup pose.
struct BoneTimeline {
  int bone = 0;
  std::vector<Vec2Key> translate;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> scale;
};

// Slot timelines tint: they multiply the palette colour, so one animation suits every skin.
struct SlotTimeline {
  int slot = 0;
  std::vector<ColorKey> tint;
};

// A named moment of an animation (the blow landing, a spell leaving the hand) with an optional
// payload for whoever listens.
struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// A named animation: keyed timelines for some bones and slots, and its events.
struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<SkeletonEvent> events;  // sorted by time, each within 0..duration
};

// The immutable description of a skeleton, shared by every instance that shows it. Made by
// SkeletonBuilder, which checks the names and the order of bones.
struct SkeletonData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;
  std::vector<AnimationData> animations;

  // Lookups by name: -1 or null when there is none.
  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const SkinData* FindSkin(std::string_view skinName) const;
  const AnimationData* FindAnimation(std::string_view animationName) const;
};

// Samples a timeline at `time` (held at the first and last keys outside their span).
float SampleKeys(const std::vector<FloatKey>& keys, float time);
Vec2 SampleKeys(const std::vector<Vec2Key>& keys, float time);
Color SampleKeys(const std::vector<ColorKey>& keys, float time);

}  // namespace Engine
