/*
 * Drives a bar's fill and glow through two numbers that tweens change and that are copied to the
 * images every frame. SetFill moves the fill value and, for a timed rise, also starts HightLight,
 * which runs the multiplier up and back. The tweens write only the fields; Apply, called from
 * Update, turns them into what is drawn. Each tween has the address of its field as its id, so a
 * new one replaces the old one on that field without stopping the other.
 */
#include "combat/hud/BarEffect.h"

#include <algorithm>

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {
namespace {

// The brightest the glow gets: the bar's colour still shows through.
constexpr float kGlowOpacity = 0.6f;

}  // namespace

BarEffect& BarEffect::Attach(Engine::Image& image) {
  auto& effect = image.gameObject().AddComponent<BarEffect>();
  effect.bar = &image;
  effect.FillValue = image.fillAmount;
  Engine::Image& glow = Hud::AddImage(Hud::Cover(image.gameObject(), "Glow"), Engine::Sprites::PanelWhite,
                                      {1, 1, 1, 0});
  glow.fillMethod = image.fillMethod;
  glow.raycastTarget = false;
  effect.glow = &glow;
  effect.Apply();
  return effect;
}

void BarEffect::SetFill(float value, float duration) {
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  tweens.Kill(static_cast<const void*>(&FillValue));
  // Compared with the value the slide has reached so far, not with the target of the tween just
  // killed.
  const bool grows = value > FillValue;
  if (duration <= 0) {
    FillValue = value;
    Apply();
  } else {
    Engine::Ref<BarEffect> self(this);
    tweens.To([self] { return self ? self->FillValue : 0.0f; }, [self](float v) { if (self) self->FillValue = v; },
              value, duration)
        .SetEase(Engine::Ease::OutQuad)
        .SetId(static_cast<const void*>(&FillValue))
        .SetTarget(this);
  }
  if (grows && duration > 0) HightLight(duration);
}

void BarEffect::HightLight(float duration) {
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  tweens.Kill(static_cast<const void*>(&MulplymarkColor));
  Engine::Ref<BarEffect> self(this);
  auto get = [self] { return self ? self->MulplymarkColor : 1.0f; };
  auto set = [self](float v) { if (self) self->MulplymarkColor = v; };
  tweens.To(get, set, kGlowPeak, duration)
      .SetId(static_cast<const void*>(&MulplymarkColor))
      .SetTarget(this)
      .OnComplete([self, get, set, duration] {
        if (!self) return;
        Engine::Runtime::Current()
            .tweens()
            .To(get, set, 1.0f, duration / 2)
            .SetId(static_cast<const void*>(&self->MulplymarkColor))
            .SetTarget(self.Get());
      });
}

void BarEffect::Update(float /*dt*/) { Apply(); }

void BarEffect::OnDestroy() {
  if (!Engine::Runtime::HasCurrent()) return;
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  tweens.Kill(static_cast<const void*>(&FillValue));
  tweens.Kill(static_cast<const void*>(&MulplymarkColor));
}

void BarEffect::Apply() {
  Engine::Image* image = bar.Get();
  if (image == nullptr) return;
  image->fillAmount = std::clamp(FillValue, 0.0f, 1.0f);
  if (Engine::Image* layer = glow.Get()) {
    layer->fillAmount = image->fillAmount;
    // Maps 1..kGlowPeak to 0..1: a multiplier of 5.5 gives 4.5 / 9 = 0.5, so the layer's alpha is
    // 0.6 * 0.5 = 0.3.
    const float strength = std::clamp((MulplymarkColor - 1) / (kGlowPeak - 1), 0.0f, 1.0f);
    layer->color.a = kGlowOpacity * strength;
  }
}

}  // namespace Vexlar
