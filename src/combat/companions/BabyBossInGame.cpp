/*
 * Runs the companion bar of a battle: its slots, their mana costs and the casts made from them.
 * InstallCompanionBar builds the bar and leaves SetupDataBaby to the units' start data; that call
 * makes a slot and a skill for each usable companion and then sets the static hooks. A tap passes
 * the slot's own checks and reaches SelectBabyActive through onInteractBaby, while a random cast
 * goes there directly. SelectBabyActive casts, schedules the boss's hurt and veils the slots for a
 * pause that the component's timer ends. The hooks are shared by all bars, and destroying a bar
 * clears them.
 */
#include "combat/companions/BabyBossInGame.h"

#include <optional>
#include <string_view>
#include <utility>

#include "battle/board/GameBoard.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/GamePlay.h"
#include "combat/battle/CombatUnits.h"
#include "combat/companions/CompanionSkillKinds.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/skills/FactoryLogicSkill.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr float kSlotSize = 64;
constexpr float kSlotGap = 8;
// Sets the width of the bar and the least number of names kept for the log; it does not cap the
// slots made.
constexpr int32_t kSlotCount = 3;
// The bar's top left on the canvas: left edge of the board area, just above the board (y ~450).
constexpr Engine::Vec2 kBarPosition{16, 383};
constexpr float kHurtDelay = 0.3f;

// Stays silent when no runtime is current, so a cast can run without the engine's audio.
void PlaySound(std::string_view name) {
  if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().audio().Play(name, Engine::AudioTrack::Effects);
}

// Anchors and pivot all sit at {0, 0}, so the position is the distance between the parent's top
// left corner and the object's own.
Engine::RectTransform& TopLeft(Engine::GameObject& object, Engine::Vec2 position, Engine::Vec2 size) {
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Engine::Image& AddImage(Engine::GameObject& parent, const char* name, std::string_view sprite, Engine::Color color) {
  Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
  object.AddComponent<Engine::RectTransform>().Stretch();
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  return image;
}

// The slot template: a dark panel with the ready glow behind the picture, the veil over it and the
// cost at the bottom. The slot's Button takes taps on any of its pictures.
PrefabSkillBabyActive& CreateSlot(Engine::GameObject& parent, int32_t index) {
  Engine::GameObject& object = Engine::GameObject::Create("Slot" + std::to_string(index), &parent);
  // Slots stand 72 apart, 64 of slot and 8 of gap, so index 2 starts at x = 144.
  TopLeft(object, {static_cast<float>(index) * (kSlotSize + kSlotGap), 0}, {kSlotSize, kSlotSize});
  object.AddComponent<Engine::Image>().sprite = std::string(Engine::Sprites::PanelDark);
  auto& button = object.AddComponent<Engine::Button>();
  auto& slot = object.AddComponent<PrefabSkillBabyActive>();

  // The order of creation gives the layers: glow, picture, veil, then cost. Moving one of these
  // blocks changes what covers what.
  Engine::Image& glow = AddImage(object, "Highlight", Engine::Sprites::FxGlow, {1.0f, 0.85f, 0.3f, 0.9f});
  glow.raycastTarget = false;
  slot.objActive = &glow.gameObject();
  slot.imgSkill = &AddImage(object, "Picture", Engine::Sprites::PartPetHead, Engine::Color::White());
  slot.imgVeilMana = &AddImage(object, "Veil", Engine::Sprites::PanelWhite, {0, 0, 0, 0.6f}).gameObject();

  Engine::GameObject& cost = Engine::GameObject::Create("Cost", &object);
  cost.AddComponent<Engine::RectTransform>().At({0.5f, 1}, {0, -12}, {kSlotSize, 24});
  auto& label = cost.AddComponent<Engine::Text>();
  label.fontSize = 18;
  label.bold = true;
  slot.textMeshMana = &label;

  Engine::Ref<PrefabSkillBabyActive> self(&slot);
  button.onClick.Add(slot, [self] {
    if (self) self->ActiveSkillBaby();
  });
  return slot;
}

}  // namespace

// ---- PrefabSkillBabyActive ----------------------------------------------------------------------

void PrefabSkillBabyActive::Awake() {
  // The handler can run before SetDataBaby has given the slot a skill; OnCheckManaBaby counts such
  // a slot as not affordable.
  Engine::Ref<PrefabSkillBabyActive> self(this);
  Player::onCheckManaBaby.Add(*this, [self](int32_t currentMana) {
    if (self) self->OnCheckManaBaby(currentMana);
  });
}

// Keeps the addresses of the record and the skill, so both must outlive the slot's use of them.
// The bar holds the skill in skills_.
void PrefabSkillBabyActive::SetDataBaby(int32_t index, const BabyBossData& data, CompanionSkill& skill) {
  indexBaby = index;
  bbData = &data;
  skillBaby = &skill;
  // A picture that is not a drawable sprite keeps the slot's companion stand-in.
  if (Engine::Image* picture = imgSkill.Get()) {
    if (!data.sprActiveBBInGame.empty() && Engine::FindSprite(data.sprActiveBBInGame) != nullptr)
      picture->sprite = data.sprActiveBBInGame;
  }
  // SetupDataBaby has called Init on the skill by now. The label, the tap check and the unveiling
  // use this copy of the cost, while OnCheckManaBaby asks the skill again.
  manaCast = skill.GetManaCast();
  if (Engine::Text* label = textMeshMana.Get()) label->text = std::to_string(manaCast);
  // Starts the slot as if the player had no mana: a slot with a cost above 0 stays dark and veiled
  // until a mana change is reported.
  OnCheckManaBaby(0);
}

// With a cost of 30, mana of 29 darkens and veils the slot, and mana of 30 lights it.
void PrefabSkillBabyActive::OnCheckManaBaby(int32_t currentMana) {
  const bool affordable = skillBaby != nullptr && currentMana >= skillBaby->GetManaCast();
  if (Engine::GameObject* highlight = objActive.Get()) highlight->SetActive(affordable);
  // While the bar's pause after a cast runs, a mana change lights the slot but keeps it veiled.
  SetVeil(!affordable || coolingDown);
}

void PrefabSkillBabyActive::ActiveSkillBaby() {
  const Player* unit = player.Get();
  // The veil also acts as the lock during the pause: a slot with enough mana still ignores taps
  // while veiled. Nothing is paid here; the payment belongs to the cast.
  if (unit == nullptr || unit->currentMana < manaCast || IsVeiled()) return;
  if (onInteractBaby) onInteractBaby(indexBaby);
  if (GamePlay* gamePlay = GamePlay::Instance()) {
    // The tutorial moves on only if it is waiting for this very step, so later casts do not skip
    // other steps.
    if (gamePlay->tutorial && gamePlay->tutorial->CurrentTutorial() == GameBoard::TutorialUseBbSkill)
      gamePlay->tutorial->Next();
  }
}

void PrefabSkillBabyActive::SetVeil(bool shown) {
  if (Engine::GameObject* veil = imgVeilMana.Get()) veil->SetActive(shown);
}

// A slot without a veil object counts as not veiled, which leaves mana as the only check on a tap.
bool PrefabSkillBabyActive::IsVeiled() const {
  const Engine::GameObject* veil = imgVeilMana.Get();
  return veil != nullptr && veil->activeSelf();
}

bool PrefabSkillBabyActive::IsHighlighted() const {
  const Engine::GameObject* highlight = objActive.Get();
  return highlight != nullptr && highlight->activeSelf();
}

// ---- BabyBossInGame -----------------------------------------------------------------------------

void BabyBossInGame::ClearCallbacks() {
  // Also drops onBabyActiveText, which SetupDataBaby does not set.
  PrefabSkillBabyActive::onInteractBaby = nullptr;
  CompanionSkill::onBabyActiveText = nullptr;
  FactoryLogicSkill::onRandomActiveBaby = nullptr;
  FactoryLogicSkill::hasEquippedCompanion = nullptr;
}

// Drives both the delayed hurt and the end of the pause; without these updates the slots would
// stay locked after a cast.
void BabyBossInGame::Update(float dt) { timer.Update(dt); }

// Clears the hooks whichever bar set them, so a new bar has to be set up after the old one is
// destroyed, or it loses its hooks.
void BabyBossInGame::OnDestroy() { ClearCallbacks(); }

std::vector<BabyBossInGame::TeamEntry> BabyBossInGame::TeamFromProfile() {
  std::vector<TeamEntry> team;
  const GameData* data = GameData::Instance();
  const PlayerData* profile = data != nullptr ? data->playerData() : nullptr;
  if (profile == nullptr || profile->babyBossDataManager == nullptr) return team;
  const BabyBossDataManager& babies = *profile->babyBossDataManager;
  for (const BabyBossDataManager::BabyPtr& baby : babies.EquipUserBabyBoss) {
    if (baby == nullptr) {
      // An empty place still gets an entry, so the companions after it keep their position in the
      // logged names.
      team.push_back({});
      continue;
    }
    team.push_back({babies.RecordOf(*baby), baby->level});
  }
  return team;
}

// A teamSource, when set, replaces the profile's team altogether.
void BabyBossInGame::SetupDataBaby() { SetupDataBaby(teamSource ? teamSource() : TeamFromProfile()); }

// Appends to the slot, skill and name lists without clearing them, so it is meant to run once for
// a bar.
void BabyBossInGame::SetupDataBaby(const std::vector<TeamEntry>& team) {
  if (units != nullptr) {
    player = &units->player();
    enemy = &units->enemy();
  }
  Engine::GameObject* parent = posSkill.Get();
  if (parent == nullptr) parent = &gameObject();
  bool anyCompanion = false;
  for (const TeamEntry& entry : team) {
    // Counts a companion even if its skill turns out to have no known kind, so
    // hasEquippedCompanion can answer true while the bar has no slots.
    anyCompanion = anyCompanion || entry.data != nullptr;
    const BaseSkillBabyBoss* record = entry.data != nullptr ? entry.data->skillBaby : nullptr;
    std::unique_ptr<CompanionSkill> skill = record != nullptr ? MakeCompanionSkill(*record) : nullptr;
    if (record != nullptr && skill == nullptr)
      DebugCustom::LogWarning("companion '{0}': skill '{1}' has the unknown kind '{2}'; it gets no slot",
                              entry.data->id, record->id, record->kind);
    if (skill == nullptr) {
      listBabyName.emplace_back();
      continue;
    }
    skill->Init(entry.level, CompanionLevelSteps());
    // Slot indices run without gaps and can differ from team places: for a team of A, empty, B the
    // slots are 0 for A and 1 for B, while the names are A, blank, B.
    const auto index = static_cast<int32_t>(listBabyInGame.size());
    PrefabSkillBabyActive& slot = CreateSlot(*parent, index);
    slot.player = player;
    slot.enemy = enemy;
    slot.SetDataBaby(index, *entry.data, *skill);
    listBabyInGame.emplace_back(&slot);
    // Moving the pointer leaves the skill object where it is, so the address the slot took above
    // stays valid.
    skills_.push_back(std::move(skill));
    listBabyName.emplace_back(EnumName(entry.data->babyName));
  }
  while (listBabyName.size() < static_cast<size_t>(kSlotCount)) listBabyName.emplace_back();

  if (OnLogBabyUsedInGame) {
    const GamePlay* gamePlay = GamePlay::Instance();
    const std::string stageId = gamePlay != nullptr ? gamePlay->stage.id : DynamicValue::SelectedStageId;
    // The padding above ensures that names 0 to 2 exist, even for an empty team.
    OnLogBabyUsedInGame(listBabyName[0], listBabyName[1], listBabyName[2], DynamicValue::SelectedChapterLevel(),
                        stageId);
  }
  Engine::Ref<BabyBossInGame> self(this);
  PrefabSkillBabyActive::onInteractBaby = [self](int32_t index) {
    if (self) self->SelectBabyActive(index);
  };
  FactoryLogicSkill::onRandomActiveBaby = [self] {
    if (self) self->ActiveRandomBaby();
  };
  // The answer is fixed at setup: anyCompanion is copied into the hook, so a later change of the
  // team is not seen.
  FactoryLogicSkill::hasEquippedCompanion = [self, anyCompanion] { return self && anyCompanion; };
}

void BabyBossInGame::SelectBabyActive(int32_t index) {
  // Checks the index but neither mana nor the veil: a tap has passed those in the slot, and a
  // random cast goes without them.
  if (index < 0 || index >= static_cast<int32_t>(listBabyInGame.size())) return;
  PrefabSkillBabyActive* slot = listBabyInGame[static_cast<size_t>(index)].Get();
  if (slot == nullptr) return;
  babySelected = slot;
  indexBaby = index;
  if (slot->skillBaby == nullptr || units == nullptr || !player || !enemy) return;
  {
    // A settle asked by the skill waits until the whole cast (its payment included) is done.
    std::optional<GamePlay::HandlerScope> scope;
    // The scope is optional because a cast can also run without a GamePlay. The braces end it
    // before the veils and timers are set.
    if (GamePlay* gamePlay = GamePlay::Instance()) scope.emplace(*gamePlay);
    PlaySound(Engine::Sounds::kSkillCast);
    slot->skillBaby->ActiveSkillBaby(*units);
  }
  Engine::Ref<Enemy> boss = enemy;
  // Holds a Ref to the boss, so nothing plays if the boss is gone when the delay ends.
  timer.After(kHurtDelay, [boss] {
    // The boss's own presentation picks the take and keeps one hurt at a time.
    if (Enemy* unit = boss.Get()) PlayBossHurt(unit->skeletonEnemy.Get());
  });
  for (const Engine::Ref<PrefabSkillBabyActive>& each : listBabyInGame) {
    if (PrefabSkillBabyActive* s = each.Get()) {
      // The pause covers every slot, not just the one cast. The flag makes OnCheckManaBaby keep
      // the veil if mana arrives meanwhile.
      s->coolingDown = true;
      s->SetVeil(true);
    }
  }
  // One pause at a time: a cast during the pause starts it again.
  timer.After(
      delayTimeNextActive,
      [this] {
        // Mana is read when the pause ends, not when the cast was made. With costs of 20, 30 and
        // 50 and 30 mana left, the first two slots open and the third stays veiled.
        const int32_t mana = player ? player->currentMana : 0;
        for (const Engine::Ref<PrefabSkillBabyActive>& each : listBabyInGame) {
          PrefabSkillBabyActive* s = each.Get();
          if (s == nullptr) continue;
          // Cleared for slots that are still too dear as well; otherwise a later rise in mana
          // could not lift their veil.
          s->coolingDown = false;
          if (s->manaCast <= mana) s->SetVeil(false);
        }
      },
      false, "unveil");
}

void BabyBossInGame::ActiveRandomBaby() {
  // Leaves before drawing, since an empty bar has no index to choose.
  if (listBabyInGame.empty()) return;
  Engine::Random& random = units != nullptr ? units->random() : Engine::Runtime::Current().random();
  SelectBabyActive(random.Range(0, static_cast<int>(listBabyInGame.size())));
}

Engine::Ref<BabyBossInGame> InstallCompanionBar(Engine::GameObject& canvas, CombatUnits& units) {
  Engine::GameObject& bar = Engine::GameObject::Create("CompanionBar", &canvas);
  // Under the input overlay: while the board is closed to the player, so is the bar.
  if (Engine::GameObject* block = canvas.FindChild("BlockInteract")) bar.SetSiblingIndex(block->SiblingIndex());
  // The width is 3 * 64 + 2 * 8 = 208: three slots and the two gaps between them.
  TopLeft(bar, kBarPosition, {kSlotCount * kSlotSize + (kSlotCount - 1) * kSlotGap, kSlotSize});
  auto& component = bar.AddComponent<BabyBossInGame>();
  component.posSkill = &bar;
  component.units = &units;
  Engine::Ref<BabyBossInGame> ref(&component);
  // The slots are made only when the start data runs, by which time posSkill and units are set.
  // The Ref turns the call into nothing if the bar has been destroyed before that.
  units.AddStartData([ref] {
    if (ref) ref->SetupDataBaby();
  });
  return ref;
}

}  // namespace Vexlar
