#pragma once

#include <any>
#include <cstdint>

#include "combat/hud/HudWidgets.h"
#include "combat/units/UnitMath.h"
#include "core/Timer.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class Player;

// The player's side of the battle HUD: hit points, mana and the move counter, the low-health and
// hurt overlays, the negate-healing indicators and the player's floating numbers. It only shows what
// the player's callbacks and the bus tell it; the last values shown stay readable as plain fields.
class PlayerUI : public Engine::Component {
 public:
  // The live one (null when no battle HUD exists).
  static PlayerUI* Instance();
  // A boss skill has just landed: the hurt overlay follows shortly after.
  static void OnBossSkillLanded();

  // --- Scene fields -----------------------------------------------------------------------------
  Engine::Ref<Player> player;  // read when a gem's heal or mana reaches the bars
  Engine::Ref<Engine::Image> barHpPlayer;
  Engine::Ref<Engine::Image> barManaPlayer;
  Engine::Ref<Engine::Text> textHp;
  Engine::Ref<Engine::Text> textMana;
  Engine::Ref<Engine::Text> textTurnMove;
  Engine::Ref<Engine::GameObject> hourGlass;
  Engine::Ref<Engine::CanvasGroup> canvasVignet;
  Engine::Ref<Engine::CanvasGroup> canvasVignetHurt;
  Engine::Ref<Engine::GameObject> objHpBarCurseChocolate;
  Engine::Ref<Engine::GameObject> objBoardCurseChocolate;
  // Where numbers appear: at the player, and the heal and mana icons of the bars.
  Engine::Ref<Engine::GameObject> posContainText;
  Engine::Ref<Engine::GameObject> posIconHp;
  Engine::Ref<Engine::GameObject> posIconMana;
  Engine::Ref<Engine::GameObject> textLayer;  // holds the pooled floating numbers

  Engine::Color colorNormal = Engine::Color::White();
  Engine::Color colorDanger{1, 0.3f, 0.25f, 1};
  float timeFill = 0.35f;
  // The period of the danger colour pulses and the length of the hourglass's turn.
  float timeRepeat = 0.3f;
  // Moves from the limit at which the counter turns to danger.
  int32_t valueActiveVignet = 5;

  // --- What is shown ----------------------------------------------------------------------------
  Timer timer;
  bool isLowHealth = false;
  bool isTurnDanger = false;
  bool isHurtShown = false;
  bool isCurseShown = false;
  int32_t hourGlassPlays = 0;  // once per move counter update

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update(float dt) override;

  // The player's callbacks.
  void OnSetupStartGame(float maxHp);
  void OnChangeBarHp(int32_t currentHp, int32_t maxHp, RegenHPType type);
  void OnChangeBarMana(int32_t currentMana, int32_t maxMana, RegenManaType type);
  void OnActiveText(TypeText type, int32_t value);
  void OnRegenSpecialGem(int32_t healed, int32_t currentHp, int32_t maxHp);
  void OnUpdateTurnMove(int32_t currentTurn, int32_t maxTurnMove);
  void OnShowNegateHealing(bool shown);
  // The bus: a gem's heal or mana reached the bars; a negate-healing curse was cast.
  void OnSourceActiveHitText(const std::any& param);
  void OnCurseNegateRegenHp();

  void ActiveImgHurt();
  void TurnOffImgHurt();
  void ActiveCurseChocolate();
  void TurnoffCurseChocolate();

  // A floating number; heal and mana numbers start at the bars' icons.
  void ShowNumber(TypeText type, int32_t value, bool isPlayer, Engine::Vec2 at);
  Engine::Vec2 TextAnchor() const;

  // The mana bar's fill for a value: full at every whole multiple of the maximum but 0.
  static float ManaFill(int32_t currentMana, int32_t maxMana);

 private:
  void RefreshHp(int32_t currentHp, int32_t maxHp);
  void RefreshMana(int32_t currentMana, int32_t maxMana);
  void RefreshVignet();
  void AssignCallbacks();
  void ReleaseCallbacks();

  bool vignetShown_ = false;
  bool listening_ = false;
};

}  // namespace Vexlar
