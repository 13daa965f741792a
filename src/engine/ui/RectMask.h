#pragma once

#include "engine/object/Component.h"

namespace Engine {

// Clips everything drawn below this object (not the object's own graphic) to its rectangle, as a
// scrolling list or the board frame needs. Nested masks clip to the overlap. Data only: the
// renderer reads it.
class RectMask : public Component {};

}  // namespace Engine
