/*
 * Pairs the factories of the window and headless platforms for the launcher.
 */
#include "platform/sdl/SdlPlatforms.h"

#include "platform/sdl/HeadlessSdlPlatform.h"
#include "platform/sdl/WindowPlatform.h"

namespace Vexlar::Sdl {

PlatformFactories Factories() { return {WindowPlatform::Open, HeadlessSdlPlatform::Make}; }

}  // namespace Vexlar::Sdl
