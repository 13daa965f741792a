#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/UserRecords.h"
#include "engine/object/Ref.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Text;
}

namespace Vexlar {

struct BabyBossData;
struct BaseSkillGemData;
class RedDotItem;

// The entries of the collection screen. Touching one opens its information popup.

// A companion of the catalogue, owned or not: its level, the fragments towards the next step (the
// unlock when not owned), the lock and the equipped mark. An equipped companion ignores touches.
class CollectionBBElement : public BaseElementUI<const BabyBossData*> {
 public:
  static constexpr const char* STR_LV = "Lv.";
  static constexpr const char* STR_SLASH = "/";

  Engine::Ref<Engine::Text> tmpPiece;
  Engine::Ref<Engine::Text> tmpLevel;
  Engine::Ref<Engine::GameObject> goEquipped;
  Engine::Ref<Engine::GameObject> goLock;
  bool isEquipped = false;
  bool isUnlock = false;
  std::shared_ptr<UserBabyBoss> uBB;
  Engine::Ref<Engine::Image> imgBgBoss;
  Engine::Ref<Engine::Image> imgFrag;
  Engine::Ref<RedDotItem> redDotItem;  // may be absent

  void InitUI() override;
  void OnClickElement() override;
  bool IsEmpty() const override { return data == nullptr; }
};

// One skill of an equipped gem. A short tap on an owned skill that is not equipped equips it; a tap
// on a locked one, or a hold of `timeRequireActive`, opens its preview (once per hold).
class CollectionSkillElement : public BaseElementUI<const BaseSkillGemData*> {
 public:
  Engine::Ref<Engine::GameObject> goEquipped;
  Engine::Ref<Engine::GameObject> goLock;
  bool isUnlock = false;
  bool isEquipped = false;
  std::shared_ptr<UserSkillData> uSkillData;
  Engine::Ref<Engine::Image> imageLocked;
  float timeStart = 0;
  float timeRequireActive = 0.35f;
  bool onHoldDown = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;
  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }

  void OnPointerDown();
  void OnPointerUp();
  void ShowInfo();

 protected:
  void WireButtons() override;

 private:
  void OnUnlockSkill(const std::any& payload);
  bool listening_ = false;
};

// An equipped gem with one entry per skill of its design record.
class CollectionGemElement : public BaseElementUI<std::shared_ptr<UserGemData>> {
 public:
  using SkillPrefab = std::function<CollectionSkillElement&(Engine::GameObject& parent)>;

  std::shared_ptr<UserGemData> gemData;
  SkillPrefab prefabGemSkill;
  std::vector<Engine::Ref<CollectionSkillElement>> elementSkills;
  Engine::Ref<Engine::GameObject> tfParent;
  Engine::Ref<Engine::Image> imgSkillIcon;  // may be absent
  Engine::Vec2 skillCell{80, 80};
  float skillSpacing = 10;

  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }

 private:
  void ClearSkills();
};

// An owned booster with its quantity.
class CollectionItemElement : public BaseElementUI<std::shared_ptr<UserItemData>> {
 public:
  bool isUnlock = false;
  Engine::Ref<Engine::GameObject> goEquipped;
  Engine::Ref<Engine::GameObject> goLock;
  std::shared_ptr<UserItemData> uItem;
  Engine::Ref<Engine::Text> textNumb;

  void InitUI() override;
  void OnClickElement() override;
  bool IsEmpty() const override { return data == nullptr; }
};

}  // namespace Vexlar
