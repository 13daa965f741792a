/*
 * Adds the shared bones first and then the slots that hang pictures on them, naming each bone
 * after its parent exists.
 */
#include "lobby/widgets/ChestRig.h"

#include <string>

#include "engine/render/SpriteNames.h"
#include "engine/skeleton/SkeletonBuilder.h"

namespace Vexlar {

void AddChestBody(Engine::SkeletonBuilder& b) {
  b.Bone("root");
  b.Bone("box", "root", {0, 0.6f});
  b.Bone("lid", "box", {0, 0.45f});
  b.Bone("glow", "box", {0, 0.5f});
  // Alpha 0 keeps it unseen at first.
  b.Slot("glow", "glow", {std::string(Engine::Sprites::FxGlow), {1.8f, 1.8f}}, {1, 0.9f, 0.4f, 0});
  b.Slot("box", "box", {std::string(Engine::Sprites::IconChest), {1.2f, 1.2f}});
  b.Slot("lid", "lid", {std::string(Engine::Sprites::PanelLight), {1.25f, 0.25f}});
}

}  // namespace Vexlar
