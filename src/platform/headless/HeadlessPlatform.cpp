#include "platform/headless/HeadlessPlatform.h"

namespace Vexlar {

bool HeadlessPlatform::Screenshot(Engine::Runtime&, const std::filesystem::path&, std::string& error) {
  // The off-screen software renderer arrives with the drawing backend.
  error = "screenshots need the drawing backend, which this build does not have yet";
  return false;
}

}  // namespace Vexlar
