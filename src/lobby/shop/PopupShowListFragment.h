#pragma once

#include <memory>

#include "core/Timer.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
struct SkeletonData;
class Text;
}  // namespace Engine

namespace Vexlar {

struct BabyBossData;
class SkeletonAnimOT;

// One companion won from a chest: its fragment picture and how many.
class ElementGachaResult : public BaseElementUIWithNumber<const BabyBossData*> {
 public:
  Engine::Ref<Engine::GameObject> vfxActive;  // may be absent

  void InitUI() override;
  bool IsEmpty() const override { return data == nullptr; }
  void ActiveVFX();
};

class ShowerGachaResult : public BaseStoreElementPanel<const BabyBossData*> {};

// The chest result ("showergachapopup"): the chest opens, then the fragments won
// (`DynamicValue::FragmentsGachaResult`) and the gold (`GoldGachaResult`) fade in. It cannot be closed
// until the chest has opened, or `timeDelayClose` at the latest.
class PopupShowListFragment : public BasePopup {
 public:
  std::unique_ptr<Timer> timer;
  Engine::Ref<Engine::Button> btnOK;
  Engine::Ref<ShowerGachaResult> shower;
  Engine::Ref<SkeletonAnimOT> skeletonChest;
  Engine::Ref<Engine::CanvasGroup> canvasGr;
  Engine::Ref<Engine::CanvasGroup> canvasGold;
  Engine::Ref<Engine::Text> textGold;
  float timeDelayChest = 1.3f;
  Engine::Ref<Engine::GameObject> objLockClose;
  float timeDelayClose = 2;

  void Awake() override;
  void Open() override;
  void Update(float dt) override;

 private:
  void OnChestOpened();
  static void CentreRow(ShowerGachaResult& list);
};

// The chest the result popup plays: "Chest Open" once, then "Chest Idle" looping.
std::shared_ptr<const Engine::SkeletonData> ChestSkeleton();

}  // namespace Vexlar
