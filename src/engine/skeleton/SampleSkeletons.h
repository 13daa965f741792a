#pragma once

#include <memory>

namespace Engine {

class SkeletonBuilder;
struct SkeletonData;

// Two procedural skeletons for the gallery and, until content brings its own, the battle: a winged,
// horned boss and a small round companion. Each has the animations "idle" (made to loop),
// "attack" (event "hit" when the blow lands), "hurt", "cast" (event "cast" when the spell
// leaves), "win" (made to loop) and "lose" (ends slumped), and the palettes "default", "fire"
// and "ice". The parts are the sprites "part_*" plus "fx_circle" for the shadow, drawn light
// so that the palette colours tint them.
std::shared_ptr<const SkeletonData> SampleBossSkeleton();
std::shared_ptr<const SkeletonData> SampleCompanionSkeleton();

// The same definitions, into a caller's builder (tests read its errors).
void DefineSampleBoss(SkeletonBuilder& builder);
void DefineSampleCompanion(SkeletonBuilder& builder);

}  // namespace Engine
