#pragma once

namespace Engine {
class SkeletonBuilder;
}

namespace Vexlar {

// The body every chest of the lobby animates: bones "root" > "box" > "lid" and "glow", with the
// chest picture, its lid and a glow behind (hidden until an animation lights it). Callers add their
// skins and animations.
void AddChestBody(Engine::SkeletonBuilder& builder);

}  // namespace Vexlar
