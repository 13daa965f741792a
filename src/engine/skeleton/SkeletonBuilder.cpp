/*
 * Collects bones, slots, skins and animations as drafts that refer to each other by name, then
 * turns them into index-based skeleton data. The fluent calls check nothing; they store what they
 * get. Build() resolves bones first, then slots, then skins and animations, because each stage
 * looks names up in what the earlier ones accepted. A rejected bone therefore also costs its
 * children, slots and tracks, each with its own error. Drafts are copied, not consumed, so a later
 * Build() starts again from the same input with a cleared error list.
 */
#include "engine/skeleton/SkeletonBuilder.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace Engine {

namespace {

template <typename T>
bool KeysInOrder(const std::vector<Key<T>>& keys) {
  // Equal times count as ordered, which allows a jump: two keys at the same time with different
  // values. Lists of zero or one key pass.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].time < keys[i - 1].time) return false;
  }
  return true;
}

template <typename T>
float LastKeyTime(const std::vector<Key<T>>& keys) {
  // This is the largest time only when the keys are sorted; an empty list gives 0, so it cannot
  // push a maximum past the end.
  return keys.empty() ? 0 : keys.back().time;
}

template <typename T>
void Append(std::vector<Key<T>>& into, const std::vector<Key<T>>& keys) {
  into.insert(into.end(), keys.begin(), keys.end());
}

}  // namespace

SkeletonBuilder::SkinBuilder& SkeletonBuilder::SkinBuilder::SlotColor(std::string slot, Color color) {
  // The empty attachment means "not overridden", so Build() can merge this entry with an Attach()
  // for the same slot.
  entries_.push_back({std::move(slot), color, std::nullopt});
  return *this;
}

SkeletonBuilder::SkinBuilder& SkeletonBuilder::SkinBuilder::Attach(std::string slot, Attachment attachment) {
  entries_.push_back({std::move(slot), std::nullopt, std::move(attachment)});
  return *this;
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::AnimationBuilder::Translate(std::string bone,
                                                                                std::vector<Vec2Key> keys) {
  // Fields are filled by position: kind, target, then the Vec2, float and colour keys. A track
  // fills just the list its kind uses, and Build() relies on the others being empty.
  tracks_.push_back({Kind::Translate, std::move(bone), std::move(keys), {}, {}});
  return *this;
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::AnimationBuilder::Rotate(std::string bone,
                                                                             std::vector<FloatKey> keys) {
  tracks_.push_back({Kind::Rotate, std::move(bone), {}, std::move(keys), {}});
  return *this;
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::AnimationBuilder::Scale(std::string bone,
                                                                            std::vector<Vec2Key> keys) {
  tracks_.push_back({Kind::Scale, std::move(bone), std::move(keys), {}, {}});
  return *this;
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::AnimationBuilder::Tint(std::string slot,
                                                                           std::vector<ColorKey> keys) {
  tracks_.push_back({Kind::Tint, std::move(slot), {}, {}, std::move(keys)});
  return *this;
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::AnimationBuilder::Event(std::string name, float time) {
  SkeletonEvent event;
  event.name = std::move(name);
  event.time = time;
  return Event(std::move(event));
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::AnimationBuilder::Event(SkeletonEvent event) {
  events_.push_back(std::move(event));
  return *this;
}

SkeletonBuilder::SkeletonBuilder(std::string name) : name_(std::move(name)) {}

SkeletonBuilder& SkeletonBuilder::Bone(std::string name, std::string parent, Vec2 position, float rotation,
                                       Vec2 scale) {
  PendingBone pending;
  pending.data.name = std::move(name);
  pending.data.position = position;
  pending.data.rotation = rotation;
  pending.data.scale = scale;
  // The parent stays a name here; its index is known only once Build() has dropped rejected bones.
  pending.parent = std::move(parent);
  bones_.push_back(std::move(pending));
  return *this;
}

SkeletonBuilder& SkeletonBuilder::Slot(std::string name, std::string bone, Attachment attachment, Color color) {
  PendingSlot pending;
  pending.data.name = std::move(name);
  pending.data.attachment = std::move(attachment);
  pending.data.color = color;
  pending.bone = std::move(bone);
  slots_.push_back(std::move(pending));
  return *this;
}

SkeletonBuilder::SkinBuilder& SkeletonBuilder::Skin(std::string name) {
  // A deque keeps references to its elements valid when it grows at the end, so a builder returned
  // earlier can still be filled after another Skin() call. A vector could move them. Animation()
  // depends on the same property.
  skins_.emplace_back();
  skins_.back().name_ = std::move(name);
  return skins_.back();
}

SkeletonBuilder::AnimationBuilder& SkeletonBuilder::Animation(std::string name, float duration) {
  animations_.emplace_back();
  animations_.back().name_ = std::move(name);
  animations_.back().duration_ = duration;
  return animations_.back();
}

void SkeletonBuilder::Error(const std::string& where, const std::string& what) {
  // A duplicate bone, for example, reads "skeleton 'boss', bone 'arm': declared twice". The line
  // is logged before it is moved into the list.
  std::string line = "skeleton '" + name_ + "'";
  if (!where.empty()) line += ", " + where;
  line += ": " + what;
  Log::Error(line);
  errors_.push_back(std::move(line));
}

std::shared_ptr<const SkeletonData> SkeletonBuilder::Build() {
  errors_.clear();
  auto data = std::make_shared<SkeletonData>();
  data->name = name_;

  for (const PendingBone& pending : bones_) {
    // The first declaration of a name wins. The lookup runs over accepted bones, so a name whose
    // earlier declaration was rejected can be declared again.
    if (data->FindBone(pending.data.name) >= 0) {
      Error("bone '" + pending.data.name + "'", "declared twice");
      continue;
    }
    BoneData bone = pending.data;
    if (!pending.parent.empty()) {
      // The bone itself is not in the list yet, so naming itself as parent fails like any later
      // bone. An empty parent name skips this and leaves the root's -1.
      bone.parent = data->FindBone(pending.parent);
      // Parents first, so world transforms can be computed in one pass down the list.
      if (bone.parent < 0) {
        Error("bone '" + bone.name + "'", "parent '" + pending.parent + "' is not declared before it");
        continue;
      }
    }
    data->bones.push_back(std::move(bone));
  }

  for (const PendingSlot& pending : slots_) {
    if (data->FindSlot(pending.data.name) >= 0) {
      Error("slot '" + pending.data.name + "'", "declared twice");
      continue;
    }
    SlotData slot = pending.data;
    // The index counts accepted bones, not declared ones: if the second of three bones was
    // rejected, the third has index 1.
    slot.bone = data->FindBone(pending.bone);
    if (slot.bone < 0) {
      Error("slot '" + slot.name + "'", "no bone '" + pending.bone + "'");
      continue;
    }
    data->slots.push_back(std::move(slot));
  }

  for (const SkinBuilder& skinDraft : skins_) {
    if (data->FindSkin(skinDraft.name_) != nullptr) {
      Error("skin '" + skinDraft.name_ + "'", "declared twice");
      continue;
    }
    SkinData skin;
    skin.name = skinDraft.name_;
    for (const auto& entryDraft : skinDraft.entries_) {
      int slot = data->FindSlot(entryDraft.slot);
      if (slot < 0) {
        Error("skin '" + skin.name + "'", "no slot '" + entryDraft.slot + "'");
        continue;
      }
      // Colour and attachment may come from separate calls; they merge into one entry.
      SkinEntry* entry = nullptr;
      for (auto& e : skin.entries) {
        if (e.slot == slot) entry = &e;
      }
      if (entry == nullptr) {
        skin.entries.push_back({slot, std::nullopt, std::nullopt});
        entry = &skin.entries.back();
      }
      // A value is written only if this call carried one, so SlotColor() followed by Attach()
      // keeps both, and a repeated SlotColor() replaces the earlier colour. The entry pointer is
      // used before the next push_back, which could move the entries.
      if (entryDraft.color) entry->color = entryDraft.color;
      if (entryDraft.attachment) entry->attachment = entryDraft.attachment;
    }
    data->skins.push_back(std::move(skin));
  }

  for (const AnimationBuilder& animDraft : animations_) {
    std::string where = "animation '" + animDraft.name_ + "'";
    if (data->FindAnimation(animDraft.name_) != nullptr) {
      Error(where, "declared twice");
      continue;
    }
    AnimationData anim;
    anim.name = animDraft.name_;
    anim.duration = animDraft.duration_;
    if (anim.duration < 0) {
      Error(where, "negative duration");
      // The animation is kept with length 0, so its tracks are still checked and those with keys
      // after the start are reported too.
      anim.duration = 0;
    }
    for (const auto& track : animDraft.tracks_) {
      bool ordered = KeysInOrder(track.vec2Keys) && KeysInOrder(track.floatKeys) && KeysInOrder(track.colorKeys);
      float last = std::max({LastKeyTime(track.vec2Keys), LastKeyTime(track.floatKeys), LastKeyTime(track.colorKeys)});
      // Order is tested before the end, since the last key is the latest one only in a sorted
      // list. A failed track is dropped whole, not key by key.
      if (!ordered) {
        Error(where, "keys of '" + track.target + "' are not in time order");
        continue;
      }
      // The small tolerance absorbs float rounding in computed times: with a duration of 1.6, a
      // key at 1.60005 passes and one at 1.601 does not.
      if (last > anim.duration + 1e-4f) {
        Error(where, "a key of '" + track.target + "' lies past the end");
        continue;
      }
      // Tint tracks name a slot and the other kinds a bone, so they are resolved apart; a slot and
      // a bone may share a name.
      if (track.kind == AnimationBuilder::Kind::Tint) {
        int slot = data->FindSlot(track.target);
        if (slot < 0) {
          Error(where, "no slot '" + track.target + "'");
          continue;
        }
        auto it = std::find_if(anim.slots.begin(), anim.slots.end(), [&](const SlotTimeline& t) { return t.slot == slot; });
        // Inserting may move the timelines, so the iterator is taken from insert() rather than
        // kept from the search.
        if (it == anim.slots.end()) it = anim.slots.insert(anim.slots.end(), SlotTimeline{slot, {}});
        Append(it->tint, track.colorKeys);
        continue;
      }
      int bone = data->FindBone(track.target);
      if (bone < 0) {
        Error(where, "no bone '" + track.target + "'");
        continue;
      }
      auto it = std::find_if(anim.bones.begin(), anim.bones.end(), [&](const BoneTimeline& t) { return t.bone == bone; });
      if (it == anim.bones.end()) it = anim.bones.insert(anim.bones.end(), BoneTimeline{bone, {}, {}, {}});
      switch (track.kind) {
        case AnimationBuilder::Kind::Translate:
          Append(it->translate, track.vec2Keys);
          break;
        case AnimationBuilder::Kind::Rotate:
          Append(it->rotate, track.floatKeys);
          break;
        case AnimationBuilder::Kind::Scale:
          Append(it->scale, track.vec2Keys);
          break;
        // Handled above; the case is here so that the switch names every kind.
        case AnimationBuilder::Kind::Tint:
          break;
      }
    }
    // Two calls for one bone and property must not interleave their keys.
    for (const auto& t : anim.bones) {
      // Each call was in order by itself, but the joined list may step back: keys at 0 and 1
      // followed by keys at 0.5 and 2 go from 1 to 0.5.
      if (!KeysInOrder(t.translate) || !KeysInOrder(t.rotate) || !KeysInOrder(t.scale)) {
        Error(where, "keys of bone '" + data->bones[t.bone].name + "' overlap between calls");
      }
    }
    for (const SkeletonEvent& event : animDraft.events_) {
      if (event.time < 0 || event.time > anim.duration + 1e-4f) {
        Error(where, "event '" + event.name + "' lies outside the animation");
        continue;
      }
      anim.events.push_back(event);
      // An event let through by the tolerance is pulled back to the exact end, so the stored times
      // stay within the duration.
      anim.events.back().time = std::min(event.time, anim.duration);
    }
    // Events may be declared in any order. The stable sort keeps those with equal times in the
    // order they were declared.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    data->animations.push_back(std::move(anim));
  }
  return data;
}

}  // namespace Engine
