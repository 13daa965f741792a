#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

struct BuffInformation;

// One active buff's icon in a unit's buff bar: the picture and the turns left.
class Buff : public Engine::Component {
 public:
  NameBuff nameBuff = NameBuff::PLAYER_BUFF_PHYSIC;
  int32_t duration = 0;
  const BuffInformation* buffInfo = nullptr;
  Engine::Ref<Engine::Image> imgBuff;
  Engine::Ref<Engine::Text> textDuration;

  void ShowVisualIcon(const std::string& icon, int32_t duration);
  // Opens the tooltip with the buff's description: the HUD's tooltip when one is live (the hook
  // answers whether it showed the text), else the log.
  void ShowDetailBuff();
  static inline std::function<bool(const std::string& text)> onShowDetail;
};

// A unit's active buffs and, per TypeBuff, the sum of their values (percentages). The list is the
// truth; the icons under `posBuffPlayer` follow it (none when no bar is set, as in tests).
class BuffHandler : public Engine::Component {
 public:
  struct ActiveBuff {
    NameBuff nameBuff;
    int32_t duration;
    const BuffInformation* buffInfo;  // the record it was made from; its values are the buff's
    Engine::Ref<Buff> icon;           // null without a bar
  };

  // Where icons are made; null makes none.
  Engine::Ref<Engine::GameObject> posBuffPlayer;

  void Awake() override;
  // Adds the buff, or resets the duration of the active one of the same name (values unchanged).
  void AddBuff(const BuffInformation& buffInfo);
  // One turn off every buff; those at 0 or below are dropped.
  void ReduceBuffDuration();
  int32_t GetDataTypeBuff(TypeBuff typeBuff) const;
  bool CheckContainTypeBuff(NameBuff nameBuff) const;

  const std::vector<ActiveBuff>& listBuff() const { return listBuff_; }
  const std::map<TypeBuff, int32_t>& dictTotalBuff() const { return dictTotalBuff_; }

 private:
  void Recompute();

  std::vector<ActiveBuff> listBuff_;
  std::map<TypeBuff, int32_t> dictTotalBuff_;
};

}  // namespace Vexlar
