#pragma once

namespace Engine {
class Scene;
}

namespace Vexlar {

// The developers' test bed (`--scene Gallery`): every sprite recipe, every widget, the sample
// skeletons playing each animation, particles, and one tween per ease, on three pages chosen by
// the tabs at the top ("Gallery/Tabs/Art", ".../Widgets", ".../Motion"). Gems on the art page can
// be dragged around.
void BuildGallery(Engine::Scene& scene);

}  // namespace Vexlar
