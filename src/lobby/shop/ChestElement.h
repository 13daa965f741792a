#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/DesignRecords.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// The fragment chest of the shop: one chest for its price, ten for the price of nine, and one free
// chest a day for an advertisement. A chest gives gold and companion fragments and shows them in
// "showergachapopup".
class ChestElement : public Engine::Component {
 public:
  static constexpr std::string_view KEY_BOX_FRAG = "freeBoxFrag";         // "Done" once today's is taken
  static constexpr std::string_view KEY_RESET_BOX_FRAG = "resetBoxFrag";  // "D/M/YYYY" of the last day change

  int32_t fragCount = 3;  // fragments per chest
  int32_t minGold = 500;
  int32_t maxGold = 1000;  // exclusive
  PriceData priceData;     // one chest
  Engine::Ref<Engine::GameObject> objBtnFreeDone;
  Engine::Ref<Engine::Button> btnBuy1;
  Engine::Ref<Engine::Button> btnBuy10;
  Engine::Ref<Engine::Text> tmpPrice1;
  Engine::Ref<Engine::Text> tmpPrice10;
  Engine::Ref<Engine::GameObject> btnBlockBox1;
  Engine::Ref<Engine::GameObject> btnBlockBox10;
  std::map<std::string, int32_t> gachaResult;
  bool isLoadToday = false;
  int32_t currenDay = 0;  // day of the month noted when enabled

  // Analytics: the number of chests opened, as decimal text; called only when set.
  static inline std::function<void(const std::string&)> OnLogOpenChest;

  // What `times` chests cost: one price for one, one less than `times` prices for more.
  static int32_t CostOf(int32_t price, int32_t times);

  void Start() override;
  void OnEnable() override;

  void OnClickBuy(int32_t times);
  // The free chest, for an advertisement.
  void OnClickFree();
  // Grants the free chest (the advertisement was watched); refused once today's is taken.
  void OnBuyChestFree();
  void RefreshVeils();
  void NoteToday();

  // Debug: the noted day moves one on, and stays moved when the element is next enabled (which notes
  // the day again), so that check compares the following day with the stored day.
  void CheatFreeChest() {
    ++currenDay;
    ++cheatDays_;
  }

 private:
  void ValidFreeChest();
  void GiveGold(int32_t chests);
  void GiveFragments(int32_t chests);

  int32_t cheatDays_ = 0;  // days the cheat added to the noted day
  void ShowResult();
};

}  // namespace Vexlar
