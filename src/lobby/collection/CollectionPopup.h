#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/profile/UserRecords.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/ui/ElementList.h"

namespace Engine {
class Button;
}

namespace Vexlar {

struct BabyBossData;

// The collection's three lists; showing or hiding one switches its own object.
class CollectionBabyBossPanel : public BaseStoreElementPanel<const BabyBossData*> {
 public:
  void HidePanel() override { gameObject().SetActive(false); }
  void ShowPanel() override { gameObject().SetActive(true); }
};

// The gem list keeps the elements it was built with: element i shows equipped gem i (an element
// whose gem slot is empty is hidden). It makes and destroys none.
class CollectionSkillPanel : public BaseStoreElementPanel<std::shared_ptr<UserGemData>> {
 public:
  void HidePanel() override { gameObject().SetActive(false); }
  void ShowPanel() override { gameObject().SetActive(true); }
  void Init(std::vector<std::shared_ptr<UserGemData>> entries, Action actionClick) override;
};

class CollectionItemPanel : public BaseStoreElementPanel<std::shared_ptr<UserItemData>> {
 public:
  void HidePanel() override { gameObject().SetActive(false); }
  void ShowPanel() override { gameObject().SetActive(true); }
};

// The collection screen ("collection"): every companion of the catalogue, the equipped gems with
// their skills, and the owned boosters, one tab at a time, the shown tab's button marked. It opens
// on the companions. While shown it follows the changes of what the shown tab lists; a change to
// another tab's things shows when that tab is picked (each tab is rebuilt when shown).
class CollectionPopup : public BasePopup {
 public:
  Engine::Ref<CollectionBabyBossPanel> collectionBB;
  Engine::Ref<CollectionSkillPanel> collectionSkill;
  Engine::Ref<CollectionItemPanel> collectionItem;
  Engine::Ref<Engine::Button> btnBB;
  Engine::Ref<Engine::Button> btnSkill;
  Engine::Ref<Engine::Button> btnItem;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Open() override;

  enum class Tab { BB, Skill, Item };

  void OnClickTabBB();
  void ShowBB();
  void ShowSkill();
  void ShowItem();
  // The tab whose list is shown (the companions while none is).
  Tab ShownTab() const;
  // Rebuild their tab's list when it is the one shown.
  void RefreshBB();
  void RefreshSkill();
  void RefreshItem();

 private:
  void HideAll();
  void MarkShown(Tab tab);
  bool listening_ = false;
};

}  // namespace Vexlar
