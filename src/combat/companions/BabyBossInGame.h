#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class CombatUnits;
class CompanionSkill;
class Enemy;
class Player;
struct BabyBossData;

// One companion slot of the battle screen: the companion's picture, the veil shown while the player
// cannot afford the skill (or just after a cast), the cost label and the ready highlight. Its state
// is plain object state (the veil's and highlight's active flags, the label's text) for the dump.
class PrefabSkillBabyActive : public Engine::Component {
 public:
  int32_t indexBaby = -1;
  Engine::Ref<Engine::Image> imgSkill;
  Engine::Ref<Engine::GameObject> imgVeilMana;
  Engine::Ref<Engine::Text> textMeshMana;
  Engine::Ref<Engine::GameObject> objActive;
  const BabyBossData* bbData = nullptr;
  CompanionSkill* skillBaby = nullptr;  // owned by the bar
  int32_t manaCast = 0;                 // read once at set-up
  // Set by the bar during its pause after a cast: the veil stays whatever the mana.
  bool coolingDown = false;
  Engine::Ref<Player> player;
  Engine::Ref<Enemy> enemy;

  // A slot was tapped and may cast (the bar sets it; skipped when unset).
  static inline std::function<void(int32_t index)> onInteractBaby;

  // Listens to the player's mana while the slot lives.
  void Awake() override;

  void SetDataBaby(int32_t index, const BabyBossData& data, CompanionSkill& skill);
  // Veiled below the cost, highlighted at or above it.
  void OnCheckManaBaby(int32_t currentMana);
  // The tap: casts only with enough mana and no veil showing.
  void ActiveSkillBaby();
  void SetVeil(bool shown);
  bool IsVeiled() const;
  bool IsHighlighted() const;
};

// The companion bar: one slot per companion of the player's team that has a skill, in team order.
// It casts a tapped slot's skill or, for a gem skill, a random slot's; after a cast every slot is
// veiled for `delayTimeNextActive` seconds on the bar's own timer.
class BabyBossInGame : public Engine::Component {
 public:
  // One entry of the player's companion slots; a null record is an empty slot.
  struct TeamEntry {
    const BabyBossData* data = nullptr;
    int32_t level = 0;
  };

  Timer timer;
  Engine::Ref<Player> player;
  Engine::Ref<Enemy> enemy;
  std::vector<Engine::Ref<PrefabSkillBabyActive>> listBabyInGame;
  Engine::Ref<PrefabSkillBabyActive> babySelected;
  int32_t indexBaby = -1;
  Engine::Ref<Engine::GameObject> posSkill;
  float delayTimeNextActive = 2.2f;
  // Companion names for analytics, "" for a slot without a usable companion; at least three.
  std::vector<std::string> listBabyName;
  // The battle's units (set by InstallCompanionBar; the units outlive the bar's casts).
  CombatUnits* units = nullptr;
  // Where the team comes from at battle start; unset reads the loaded profile (TeamFromProfile).
  std::function<std::vector<TeamEntry>()> teamSource;

  // Reports the team at battle start: three names, the chapter level, the stage id.
  static inline std::function<void(const std::string&, const std::string&, const std::string&, int32_t chapterLevel,
                                   const std::string& stageId)>
      OnLogBabyUsedInGame;
  // Clears the callbacks the bar and its slots own, and the toolbox's two companion hooks.
  static void ClearCallbacks();

  void Update(float dt) override;
  void OnDestroy() override;

  // Battle start data: the player's team from the profile.
  void SetupDataBaby();
  // The same with an explicit team (tests; a battle without a profile has none).
  void SetupDataBaby(const std::vector<TeamEntry>& team);
  void SelectBabyActive(int32_t index);
  // A uniformly random slot casts, without the mana test; nothing without a slot.
  void ActiveRandomBaby();

  // The equipped companions of the loaded profile; empty without one.
  static std::vector<TeamEntry> TeamFromProfile();

 private:
  std::vector<std::unique_ptr<CompanionSkill>> skills_;
};

// Builds the companion bar "CompanionBar" under the battle canvas, at the top left of the board
// area, below the input overlay when the canvas has one (a closed board also closes the bar), and
// registers its set-up as a step of the battle's start data.
Engine::Ref<BabyBossInGame> InstallCompanionBar(Engine::GameObject& canvas, CombatUnits& units);

}  // namespace Vexlar
