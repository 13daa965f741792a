#include "combat/buffs/BuffHandler.h"

#include <string>

#include "data/DesignRecords.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The icon's size in the bar and the turns label in its lower right corner.
constexpr float kIconSize = 56;
constexpr float kLabelSize = 24;

// Builds one icon under the bar: the picture, the turns label as a child, and the Buff behaviour.
Buff& CreateIcon(Engine::GameObject& bar, const BuffInformation& info) {
  Engine::GameObject& object = Engine::GameObject::Create("Buff_" + std::string(EnumName(info.nameBuff)), &bar);
  object.AddComponent<Engine::RectTransform>().sizeDelta = {kIconSize, kIconSize};
  Engine::Image& image = object.AddComponent<Engine::Image>();

  Engine::GameObject& label = Engine::GameObject::Create("Duration", &object);
  label.AddComponent<Engine::RectTransform>().At({1, 1}, {-kLabelSize / 2, -kLabelSize / 2}, {kLabelSize, kLabelSize});
  Engine::Text& text = label.AddComponent<Engine::Text>();
  text.fontSize = kLabelSize;
  text.bold = true;

  Buff& buff = object.AddComponent<Buff>();
  // A tap on the icon tells what the buff does.
  image.raycastTarget = true;
  Engine::Ref<Buff> self(&buff);
  object.AddComponent<Engine::Button>().onClick.Add(buff, [self] {
    if (self) self->ShowDetailBuff();
  });
  buff.imgBuff = &image;
  buff.textDuration = &text;
  return buff;
}

}  // namespace

void Buff::ShowVisualIcon(const std::string& icon, int32_t turns) {
  duration = turns;
  if (Engine::Image* image = imgBuff.Get()) image->sprite = icon;
  if (Engine::Text* text = textDuration.Get()) text->text = std::to_string(turns);
}

void Buff::ShowDetailBuff() {
  if (buffInfo == nullptr) return;
  if (!onShowDetail || !onShowDetail(buffInfo->desBuff)) DebugCustom::Log(buffInfo->desBuff);
}

void BuffHandler::Awake() {
  // Every type readable from the start, so a sum of 0 means "no buff holds it".
  for (const EnumEntry& entry : EnumEntries<TypeBuff>()) dictTotalBuff_[static_cast<TypeBuff>(entry.value)] = 0;
}

void BuffHandler::AddBuff(const BuffInformation& buffInfo) {
  for (ActiveBuff& active : listBuff_) {
    if (active.nameBuff != buffInfo.nameBuff) continue;
    // A refresh resets the duration; the values stay those of the first record, so casting the same
    // buff again never stacks it.
    active.duration = buffInfo.durationBuff;
    if (Buff* icon = active.icon.Get()) icon->ShowVisualIcon(buffInfo.iconBuff, active.duration);
    Recompute();
    return;
  }

  ActiveBuff added{buffInfo.nameBuff, buffInfo.durationBuff, &buffInfo, nullptr};
  if (Engine::GameObject* bar = posBuffPlayer.Get()) {
    Buff& icon = CreateIcon(*bar, buffInfo);
    icon.nameBuff = buffInfo.nameBuff;
    icon.buffInfo = &buffInfo;
    icon.ShowVisualIcon(buffInfo.iconBuff, buffInfo.durationBuff);
    added.icon = &icon;
  }
  listBuff_.push_back(added);
  Recompute();
}

void BuffHandler::ReduceBuffDuration() {
  for (ActiveBuff& active : listBuff_) {
    active.duration -= 1;
    Buff* icon = active.icon.Get();
    if (icon == nullptr) continue;
    if (active.duration <= 0) {
      Engine::GameObject::Destroy(&icon->gameObject());
    } else {
      icon->ShowVisualIcon(active.buffInfo->iconBuff, active.duration);
    }
  }
  // Dropped after the whole pass, so every buff counts down exactly once.
  std::erase_if(listBuff_, [](const ActiveBuff& active) { return active.duration <= 0; });
  Recompute();
}

int32_t BuffHandler::GetDataTypeBuff(TypeBuff typeBuff) const {
  auto it = dictTotalBuff_.find(typeBuff);
  return it == dictTotalBuff_.end() ? 0 : it->second;
}

bool BuffHandler::CheckContainTypeBuff(NameBuff nameBuff) const {
  for (const ActiveBuff& active : listBuff_) {
    if (active.nameBuff == nameBuff) return true;
  }
  return false;
}

void BuffHandler::Recompute() {
  for (auto& [type, total] : dictTotalBuff_) total = 0;
  for (const ActiveBuff& active : listBuff_) {
    for (const auto& [type, value] : active.buffInfo->dataBuff.map()) dictTotalBuff_[type] += value;
  }
}

}  // namespace Vexlar
