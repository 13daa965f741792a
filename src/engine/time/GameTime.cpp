/*
 * Static shortcuts that ask Runtime::Current() for the frame figures anew on each call.
 */
#include "engine/time/GameTime.h"

#include "engine/Runtime.h"

namespace Engine {

float Time::deltaTime() { return Runtime::Current().deltaTime(); }
double Time::time() { return Runtime::Current().gameTime(); }
int64_t Time::frameCount() { return Runtime::Current().frameCount(); }

}  // namespace Engine
