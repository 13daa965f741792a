#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

// Builds skeleton data in C++ (skeletons are procedural, like the rest of the art). Everything is
// named by string and resolved in Build(), which reports each bad reference with the skeleton's and
// animation's names and leaves the bad piece out, so one typo does not hide the rest.
//
//   SkeletonBuilder b("boss");
//   b.Bone("root").Bone("torso", "root", {0, 1});
//   b.Slot("torso", "torso", {"part_torso", {1.2f, 1.4f}});
//   b.Skin("fire").SlotColor("torso", {1, 0.4f, 0.2f, 1});
//   b.Animation("idle", 1.6f).Rotate("torso", {{0, 0}, {0.8f, 3, Curve::EaseInOut}, {1.6f, 0}});
//   std::shared_ptr<const SkeletonData> data = b.Build();
class SkeletonBuilder {
 public:
  // A palette being filled.
  class SkinBuilder {
   public:
    SkinBuilder& SlotColor(std::string slot, Color color);
    SkinBuilder& Attach(std::string slot, Attachment attachment);

   private:
    friend class SkeletonBuilder;
    struct Entry {
      std::string slot;
      std::optional<Color> color;
      std::optional<Attachment> attachment;
    };
    std::string name_;
    std::vector<Entry> entries_;
  };

  // An animation being filled; several calls for one bone or slot add to the same timeline kind.
  class AnimationBuilder {
   public:
    AnimationBuilder& Translate(std::string bone, std::vector<Vec2Key> keys);
    AnimationBuilder& Rotate(std::string bone, std::vector<FloatKey> keys);
    AnimationBuilder& Scale(std::string bone, std::vector<Vec2Key> keys);
    AnimationBuilder& Tint(std::string slot, std::vector<ColorKey> keys);
    AnimationBuilder& Event(std::string name, float time);
    AnimationBuilder& Event(SkeletonEvent event);

   private:
    friend class SkeletonBuilder;
    enum class Kind { Translate, Rotate, Scale, Tint };
    struct Track {
      Kind kind;
      std::string target;
      std::vector<Vec2Key> vec2Keys;
      std::vector<FloatKey> floatKeys;
      std::vector<ColorKey> colorKeys;
    };
    std::string name_;
    float duration_ = 0;
    std::vector<Track> tracks_;
    std::vector<SkeletonEvent> events_;
  };

  explicit SkeletonBuilder(std::string name);

  // Bones: `parent` empty for a root; a parent is declared before its children.
  SkeletonBuilder& Bone(std::string name, std::string parent = {}, Vec2 position = {}, float rotation = 0,
                        Vec2 scale = Vec2::One());
  // Slots, back to front.
  SkeletonBuilder& Slot(std::string name, std::string bone, Attachment attachment, Color color = Color::White());
  // The returned builders stay valid until Build().
  SkinBuilder& Skin(std::string name);
  AnimationBuilder& Animation(std::string name, float duration);

  // Resolves every name; problems are in errors() (and the log) afterwards.
  std::shared_ptr<const SkeletonData> Build();
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct PendingBone {
    BoneData data;
    std::string parent;
  };
  struct PendingSlot {
    SlotData data;
    std::string bone;
  };
  void Error(const std::string& where, const std::string& what);

  std::string name_;
  std::vector<PendingBone> bones_;
  std::vector<PendingSlot> slots_;
  std::deque<SkinBuilder> skins_;
  std::deque<AnimationBuilder> animations_;
  std::vector<std::string> errors_;
};

}  // namespace Engine
