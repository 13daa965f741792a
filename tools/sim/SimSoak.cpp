/*
 * Plays whole battles with a bot that taps and drags at random, and collects every broken rule as
 * text. RunSoak repeats RunSoakBattle over the stages and seeds and adds up the results. Each
 * battle sets up a profile and team, then runs frame by frame: while the loop is busy the bot may
 * tap now and then, and once it is settled the state is checked before the bot acts again. On
 * reaching End, the run checks the outcome, waits for the hand-off and tests that no request can
 * restart the loop. The Check functions return one line per broken rule, and an empty list when
 * all hold.
 */
#include "SimSoak.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "SimBattle.h"
#include "SimBots.h"
#include "SimProfile.h"
#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/board/TileStates.h"
#include "battle/input/GameSwipeState.h"
#include "battle/kernels/BoardBits.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/match/MatchScan.h"
#include "battle/scene/BattleStageSelection.h"
#include "combat/battle/CombatUnits.h"
#include "combat/boosters/BoosterInGame.h"
#include "combat/boosters/PopupBuyBooster.h"
#include "combat/companions/BabyBossInGame.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DesignRecords.h"
#include "data/GameData.h"
#include "data/GameDataHost.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "launcher/GameScenes.h"
#include "launcher/Launcher.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Vexlar::Sim {

namespace fs = std::filesystem;

namespace {

// Scene paths for GameObject::Find. They must match the names in the battle scene, or Act would
// not notice that the shop or an alert is open.
constexpr const char* kBuyPopup = "BattleCanvas/BuyBoosterPopup";
// The message box takes every press while it is up ("no videos", "Not enough resource").
constexpr const char* kAlert = "AlertCanvas/Alert";
// How many places on the companion bar the bot tries. A slot the scene lacks gives no point, so
// nothing is tapped.
constexpr int32_t kCompanionSlots = 3;
// 432,000 frames, which is two hours of game time at 60 frames a second. The failure message
// divides by 3600 frames a minute and so reports 120 minutes.
constexpr long kMaxFrames = 60L * 60 * 120;
// The End state hands off 3 s after entry; this is how long past that the run waits for it.
constexpr long kHandOffFrames = 60L * 5;
// Frames run after the refused requests, so a request that was queued rather than refused shows.
constexpr int kFramesAfterRequests = 30;
// The bot lets a few frames pass between its taps, as a finger would, so each tap's effect lands.
constexpr long kFramesBetweenActions = 4;
// The chance, each frame the loop is busy, that the bot taps anyway.
constexpr float kBusyRate = 1.0f / 40;

using Engine::PointerEvent;

// VEXLAR_SOAK_TRACE=1 prints every tap of the bot on stderr, to follow a failing seed.
bool Tracing() {
  // The variable is looked up once per process, and any value turns tracing on, even 0.
  static const bool on = std::getenv("VEXLAR_SOAK_TRACE") != nullptr;
  return on;
}

void Trace(const std::string& what) {
  if (Tracing()) std::cerr << "soak: " << what << '\n';
}

std::string Describe(const TileComponent& tile) {
  return "cell " + std::to_string(tile.x) + "," + std::to_string(tile.y);
}

// Takes null so that callers can pass the result of Find straight in; a missing object and one
// without a RectTransform both give nullopt, and the callers then tap nothing.
std::optional<Engine::Vec2> ObjectPoint(const Engine::GameObject* object) {
  const auto* rect = object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
  if (rect == nullptr) return std::nullopt;
  return rect->WorldRect().Center();
}

// Press and release go out together with no frame between them. The hit test serves only the trace
// and comes first, because the tap itself may change what lies under the point.
void Tap(Engine::PointerInput& input, Engine::Vec2 point) {
  if (Tracing()) {
    const Engine::GameObject* hit = input.HitTest(point);
    Trace("tap " + std::to_string(point.x) + "," + std::to_string(point.y) + " on " +
          (hit != nullptr ? hit->Path() : "nothing"));
  }
  input.Route({PointerEvent::Kind::Press, point});
  input.Route({PointerEvent::Kind::Release, point});
}

// Whether the loop has come to rest with the board open to the player.
bool Settled(GamePlay& gamePlay) {
  const GameContext& context = gamePlay.context();
  // Being in Swipe is not enough. The state must also accept input, with no swap pending and no
  // handler running, or the board would be checked in the middle of a change.
  return context.stateEndGame == StateEndGame::Continue && gamePlay.CurrentState() == GamePlayState::Swipe &&
         gamePlay.swipeState().IsAcceptingInput() && !context.HasPendingSwap() && !gamePlay.InHandler();
}

// The team of a soak battle on top of the progressed profile: up to three companions the player
// may not own yet, at random levels, and random boosters in every booster slot with a few owned, so
// every companion and booster kind gets cast across the run.
void EquipChaosTeam(PlayerData& profile, const StaticData& catalogue, const GameSetting& setting,
                    Engine::Random& random) {
  BabyBossDataManager& babies = *profile.babyBossDataManager;
  const auto& companions = catalogue.babyBossData.Data;
  for (int32_t slot = 0; slot < setting.BBMaxSlot && !companions.empty(); ++slot) {
    // One slot in five is left as it is, which may mean empty or still holding a companion from
    // the progressed profile.
    if (random.Value() < 0.2f) continue;
    const BabyBossData* record = companions[static_cast<size_t>(random.Range(0, static_cast<int>(companions.size())))];
    BabyBossDataManager::BabyPtr owned;
    if (!babies.IsUnlock(record->id, owned)) {
      // The upper bound of an integer Range is left out, as its use for indexes shows, so the
      // level is from 1 to 25. The second IsUnlock fetches the companion just created, which
      // Select needs.
      babies.Unlock(record->id, random.Range(1, 26));
      babies.IsUnlock(record->id, owned);
    }
    std::string message;
    // Two slots can draw the same companion. The second draw finds it equipped already and leaves
    // its own slot alone.
    if (owned != nullptr && !babies.IsEquipped(owned->id)) babies.Select(owned->id, slot, message);
  }
  ItemDataManager& items = *profile.itemDataManager;
  const auto& boosters = catalogue.itemData.Data;
  for (int32_t slot = 0; slot < setting.ItemMaxSlot && !boosters.empty(); ++slot) {
    const ItemData* record = boosters[static_cast<size_t>(random.Range(0, static_cast<int>(boosters.size())))];
    // Adds 1 to 3 pieces for each draw, so a booster drawn for two slots gets both amounts though
    // it is equipped once.
    items.AddQuantityItem(record->id, random.Range(1, 4));
    ItemDataManager::ItemPtr owned;
    std::string message;
    if (items.IsUnlock(record->id, owned) && owned != nullptr && !items.IsEquipped(owned->id))
      items.Select(owned->id, slot, message);
  }
  // Enough gold that a purchase in battle is sometimes affordable, sometimes not.
  profile.AddCurrency(Currency::GOLD, random.Range(0, 400));
  // The team has just changed, so the stats are worked out again here, before RunSoakBattle loads
  // the battle.
  profile.CalculateStat();
}

// The chaos player: acts only while the board is open, and then does anything a player could.
class ChaosBot {
 public:
  // Each battle's player has a temper of its own: some reach for the boosters all the time.
  explicit ChaosBot(uint64_t seed) : random_(seed ^ 0x5eed5eedULL), boosterRate_(random_.Range(0.02f, 0.4f)) {}

  // Counts only the casts made from Act. A companion tapped while the loop is busy is not counted.
  int32_t companionCasts = 0;
  // Counts taps on booster slots found in the scene, busy ones included, whether or not the
  // booster took effect.
  int32_t boosterTaps = 0;
  int32_t purchases = 0;
  // RunSoakBattle compares this count to tell whether a settled board has been acted on since its
  // last check.
  int64_t actions = 0;
  int64_t busyActions = 0;

  // Draws a number on each busy frame, so the length of an animation shifts every later choice of
  // the bot. At 1 in 40 it acts about 1.5 times per second of busy time: three in ten on a
  // companion, three in ten on a booster, the rest as a swipe.
  void MaybeActWhileBusy(Engine::PointerInput& input, GamePlay& gamePlay) {
    if (random_.Value() >= kBusyRate) return;
    busyActions += 1;
    Trace("while busy in " + std::string(ToString(gamePlay.CurrentState())));
    GameBoard* board = gamePlay.gameBoard.Get();
    const float roll = random_.Value();
    if (roll < 0.3f) {
      TapCompanionSlot(input, random_.Range(0, kCompanionSlots));
    } else if (roll < 0.6f) {
      TapBoosterSlot(input, random_.Range(0, 4));
    } else if (board != nullptr) {
      Swipe(input, *board);
    }
  }

  // The special situations come first because each decides what the next press means: an armed
  // booster waits for a cell, an alert takes all presses, and an open shop needs a purchase or its
  // close button. The alert is looked for before the shop since it can be up while the shop is
  // open.
  void Act(Engine::PointerInput& input, GamePlay& gamePlay) {
    // Counted before any return, so even an action that finds nothing to tap leads to a new check
    // of the board.
    actions += 1;
    Trace("action " + std::to_string(actions) + " in " + std::string(ToString(gamePlay.CurrentState())) + ", " +
          std::to_string(gamePlay.context().EnteredCount(GamePlayState::CheckMerge)) + " checks so far");
    GameBoard* board = gamePlay.gameBoard.Get();
    if (board == nullptr) return;
    if (gamePlay.isActiveItemInteractGem) {
      Trace("armed booster");
      return ActArmed(input, *board);
    }
    if (Engine::GameObject::Find(kAlert, true) != nullptr) {
      Trace("an alert is up");
      return DismissAlert(input);
    }
    if (Engine::GameObject::Find(kBuyPopup, true) != nullptr) {
      Trace("in the shop");
      return ActInShop(input);
    }

    // A lit companion is mostly cast at once, sometimes left for later.
    if (random_.Value() < 0.7f && TapLitCompanion(input)) return;
    // One roll is divided between the choices. With a booster rate of 0.4, a roll below 0.4 taps a
    // booster slot, one from 0.4 to 0.415 opens the shop, and the rest swipe.
    const float roll = random_.Value();
    if (roll < boosterRate_) return TapBoosterSlot(input, random_.Range(0, 4));
    if (roll < boosterRate_ + 0.015f) {
      if (std::optional<Engine::Vec2> point =
              ObjectPoint(Engine::GameObject::Find("BattleCanvas/BoosterBar/Buy", true)))
        Tap(input, *point);
      return;
    }
    Swipe(input, *board);
  }

 private:
  void TapCompanionSlot(Engine::PointerInput& input, int32_t index) {
    if (std::optional<Engine::Vec2> point =
            ObjectPoint(Engine::GameObject::Find("BattleCanvas/CompanionBar/Slot" + std::to_string(index), true)))
      Tap(input, *point);
  }

  // Taps the first slot that is highlighted and not veiled, and returns true for the tap itself,
  // even if no cast followed. Act then ends its turn.
  bool TapLitCompanion(Engine::PointerInput& input) {
    for (int32_t i = 0; i < kCompanionSlots; ++i) {
      Engine::GameObject* object = Engine::GameObject::Find("BattleCanvas/CompanionBar/Slot" + std::to_string(i), true);
      auto* slot = object != nullptr ? object->GetComponent<PrefabSkillBabyActive>() : nullptr;
      std::optional<Engine::Vec2> point = ObjectPoint(object);
      if (slot == nullptr || !point || !slot->IsHighlighted() || slot->IsVeiled()) continue;
      Tap(input, *point);
      // The cooldown is read right after the tap and is the sign that the cast took place.
      if (slot->coolingDown) companionCasts += 1;
      return true;
    }
    return false;
  }

  void TapBoosterSlot(Engine::PointerInput& input, int32_t index) {
    if (std::optional<Engine::Vec2> point =
            ObjectPoint(Engine::GameObject::Find("BattleCanvas/BoosterBar/Slot" + std::to_string(index), true))) {
      Tap(input, *point);
      boosterTaps += 1;
    }
  }

  // A booster waits for a gem: mostly a random cell (any lock, holes included), else the slot is
  // tapped again or another one.
  void ActArmed(Engine::PointerInput& input, GameBoard& board) {
    // A cell without a point on the canvas still uses up the action; the booster stays armed and
    // the next action tries again.
    if (random_.Value() < 0.8f) {
      const TileComponent* tile =
          board.GetTile(random_.Range(0, board.GetWidth()), random_.Range(0, board.GetHeight()));
      if (std::optional<Engine::Vec2> point = tile != nullptr ? CellPoint(*tile) : std::nullopt) Tap(input, *point);
      return;
    }
    TapBoosterSlot(input, random_.Range(0, 4));
  }

  void DismissAlert(Engine::PointerInput& input) {
    // Only the first button found is tapped, so an alert with both OK and Cancel gets OK.
    for (const char* button : {"OK2", "OK", "Cancel"}) {
      if (std::optional<Engine::Vec2> point =
              ObjectPoint(Engine::GameObject::Find(std::string(kAlert) + "/Box/" + button, true))) {
        Tap(input, *point);
        return;
      }
    }
  }

  // Six times in ten the bot tries a random offer. Every path that taps no offer, an empty shop
  // included, goes on to the close button, so the bot does not stay stuck in the popup.
  void ActInShop(Engine::PointerInput& input) {
    Engine::GameObject* root = Engine::GameObject::Find(kBuyPopup, true);
    auto* shop = root != nullptr ? root->GetComponent<PopupBuyBooster>() : nullptr;
    if (shop != nullptr && random_.Value() < 0.6f) {
      const auto offers = shop->Offers();
      if (!offers.empty()) {
        const PrefabBuyBooster* offer =
            offers[static_cast<size_t>(random_.Range(0, static_cast<int>(offers.size())))].Get();
        if (std::optional<Engine::Vec2> point = offer != nullptr ? ObjectPoint(&offer->gameObject()) : std::nullopt) {
          Tap(input, *point);
          // Counts the tap on an offer, not a completed purchase: the gold may not be enough.
          purchases += 1;
          return;
        }
      }
    }
    if (std::optional<Engine::Vec2> point =
            ObjectPoint(Engine::GameObject::Find(std::string(kBuyPopup) + "/Panel/Close", true)))
      Tap(input, *point);
  }

  // Mostly a clearing swap; otherwise a tap on a cell (which fires a special gem), or a drag to a
  // random neighbour that may be locked, off the board or clear nothing.
  void Swipe(Engine::PointerInput& input, GameBoard& board) {
    std::optional<BoardBits> bits = ReadBoardBits(board);
    // All the choices share this roll, and a choice that cannot be made passes it on. With no
    // clearing swap, a roll of 0.5 fires a special gem if there is one, and otherwise taps a
    // random cell.
    const float roll = random_.Value();
    if (bits && roll < 0.7f) {
      const std::vector<SwapAt> swaps = ClearingSwaps(*bits);
      if (!swaps.empty()) {
        const SwapAt& swap = swaps[static_cast<size_t>(random_.Range(0, static_cast<int>(swaps.size())))];
        return Drag(input, board, swap.x, swap.y, swap.x + swap.v.x, swap.y + swap.v.y);
      }
    }
    if (bits && roll < 0.78f && bits->specialMove != 0) {
      // Gives the index of the lowest set bit, so the first special gem in bit order is the one
      // tapped. The test for zero above is needed because countr_zero of 0 returns the width of
      // the type, which is not a cell.
      const int32_t bit = std::countr_zero(bits->specialMove);
      if (const TileComponent* tile = board.GetTile(bits->XOf(bit), bits->YOf(bit)))
        if (std::optional<Engine::Vec2> point = CellPoint(*tile)) Tap(input, *point);
      return;
    }
    const int32_t x = random_.Range(0, board.GetWidth());
    const int32_t y = random_.Range(0, board.GetHeight());
    if (roll < 0.82f) {
      if (const TileComponent* tile = board.GetTile(x, y))
        if (std::optional<Engine::Vec2> point = CellPoint(*tile)) Tap(input, *point);
      return;
    }
    static constexpr std::array<std::array<int32_t, 2>, 4> kDirections = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    const auto& d = kDirections[static_cast<size_t>(random_.Range(0, 4))];
    Drag(input, board, x, y, x + d[0], y + d[1]);
  }

  // Press on one cell, move onto the other and release there; a target off the board is a drag
  // past the edge, one cell's width beyond the first.
  void Drag(Engine::PointerInput& input, GameBoard& board, int32_t x, int32_t y, int32_t toX, int32_t toY) {
    const TileComponent* from = board.GetTile(x, y);
    std::optional<Engine::Vec2> a = from != nullptr ? CellPoint(*from) : std::nullopt;
    if (!a) return;
    const TileComponent* to = board.GetTile(toX, toY);
    std::optional<Engine::Vec2> b = to != nullptr ? CellPoint(*to) : std::nullopt;
    if (!b) {
      // Finds the point past the edge by mirroring the neighbour on the other side. For a drag
      // from 0,3 to -1,3 that neighbour is 1,3; with a at x = 100 and c at x = 180, the target is
      // x = 100 + (100 - 180) = 20.
      const TileComponent* back = board.GetTile(x - (toX - x), y - (toY - y));
      std::optional<Engine::Vec2> c = back != nullptr ? CellPoint(*back) : std::nullopt;
      // With no neighbour to mirror, the drag ends where it began and is in effect a tap.
      b = c ? Engine::Vec2{a->x + (a->x - c->x), a->y + (a->y - c->y)} : *a;
    }
    Trace("drag " + std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(toX) + "," +
          std::to_string(toY));
    input.Route({PointerEvent::Kind::Press, *a});
    input.Route({PointerEvent::Kind::Move, *b});
    input.Route({PointerEvent::Kind::Release, *b});
  }

  // Must stay declared before boosterRate_: members are built in declaration order, and the first
  // value of boosterRate_ is drawn from this generator.
  Engine::Random random_;
  float boosterRate_;
};

// How often each state has been entered, and the state at that moment. Comparing two of them shows
// whether the loop moved in between.
struct Entries {
  // Indexed by the value of GamePlayState. A state with a value of 11 or more would not be
  // watched, so the size has to follow the enum.
  std::array<int64_t, 11> counts{};
  GamePlayState state = GamePlayState::End;
};

Entries Snapshot(const GamePlay& gamePlay) {
  Entries e;
  for (size_t i = 0; i < e.counts.size(); ++i)
    e.counts[i] = gamePlay.context().EnteredCount(static_cast<GamePlayState>(i));
  e.state = gamePlay.CurrentState();
  return e;
}

// The counts are compared as well as the current state, since a loop that left End and came back
// would look untouched from its state alone.
std::vector<std::string> CompareEntries(const Entries& before, const GamePlay& gamePlay, const std::string& when) {
  std::vector<std::string> broken;
  const Entries after = Snapshot(gamePlay);
  if (after.state != GamePlayState::End)
    broken.push_back("after the end, " + when + " the loop is in " + std::string(ToString(after.state)));
  for (size_t i = 0; i < before.counts.size(); ++i) {
    if (after.counts[i] != before.counts[i])
      broken.push_back("after the end, " + when + " " + std::string(ToString(static_cast<GamePlayState>(i))) +
                       " was entered again");
  }
  return broken;
}

void Append(std::vector<std::string>& to, std::vector<std::string> more) {
  for (std::string& s : more) to.push_back(std::move(s));
}

// Everything that must hold at a settled point or at the end, from the live battle.
std::vector<std::string> CheckBattle(GamePlay& gamePlay, PlayerData& profile, const GameSetting& setting,
                                     bool boardToo) {
  std::vector<std::string> broken;
  if (boardToo) {
    if (GameBoard* board = gamePlay.gameBoard.Get()) {
      Append(broken, CheckSettledBoard(*board));
    } else {
      broken.push_back("the battle has no board");
    }
  }
  // The cast gives null for a missing or different set of units, which is reported as a failure of
  // its own while the wallet is still checked.
  if (const auto* units = dynamic_cast<const CombatUnits*>(gamePlay.units.get())) {
    const Player& player = units->player();
    const Enemy& enemy = units->enemy();
    Append(broken, CheckBounds("player hit points", player.currentHp, player.maxHp));
    Append(broken, CheckBounds("player mana", player.currentMana, player.maxMana));
    Append(broken, CheckBounds("boss hit points", enemy.currentHp, enemy.maxHp));
    Append(broken, CheckBounds("boss mana", enemy.currentMana, enemy.maxMana));
  } else {
    broken.push_back("the battle has no combat units");
  }
  Append(broken, CheckWallet(profile, setting));
  return broken;
}

}  // namespace

std::vector<std::string> CheckSettledBoard(GameBoard& board) {
  std::vector<std::string> broken;
  for (const Engine::Ref<TileComponent>& ref : board.GetGameBoard()) {
    const TileComponent* tile = ref.Get();
    if (tile == nullptr || tile->childTile.Get() == nullptr) {
      broken.push_back("a cell of the board is missing");
      continue;
    }
    const ChildTile& child = tile->Child();
    // Tutorial tiles are exempt from the rules on displays and gems below.
    if (child.isTileTutorial) continue;
    if (!child.HasDisplay()) {
      broken.push_back(Describe(*tile) + " is empty (no gem shown)");
    } else if (child.uGemId.empty() && !IsGemTakingLock(child.stateLock)) {
      // An empty gem id is allowed under a lock that takes the gem's place; without such a lock it
      // breaks the rule.
      broken.push_back(Describe(*tile) + " shows a display but holds no gem");
    }
  }
  const MatchResult lines = MatchScan().Run(board);
  // The scan's scratch marks are left as a settled board has them.
  board.ResetMap();
  if (lines.Found()) {
    // The message names one line only, a horizontal one if there is any. When both lists are empty
    // but the scan still found something, the text stays "a crossing".
    const ChainList& some = !lines.listChainHorizontal.empty() ? lines.listChainHorizontal : lines.listChainVertical;
    std::string where = "a crossing";
    if (!some.empty() && !some.front()->listTiles.empty())
      if (const TileComponent* first = some.front()->listTiles.front().Get())
        where = "from " + Describe(*first) + " (" + std::to_string(some.front()->listTiles.size()) + " " +
                some.front()->listTiles.front()->UGemId() + ")";
    broken.push_back("a line of three stands on the settled board, " + where);
  }
  return broken;
}

// Both ends are allowed: 0 and max pass, while 120 with a maximum of 100 gives "outside [0, 100]".
// A negative maximum is reported first, because no value could fit under it.
std::vector<std::string> CheckBounds(const std::string& what, int64_t value, int64_t max) {
  if (max < 0) return {what + ": the maximum " + std::to_string(max) + " is negative"};
  if (value < 0 || value > max)
    return {what + " " + std::to_string(value) + " outside [0, " + std::to_string(max) + "]"};
  return {};
}

std::vector<std::string> CheckWallet(PlayerData& profile, const GameSetting& setting) {
  std::vector<std::string> broken;
  // Gold and diamonds have no cap of their own, so for them the check comes down to not being
  // negative. Energy is also held to the maximum in the settings.
  constexpr int64_t kNoCap = std::numeric_limits<int32_t>::max();
  const std::pair<Currency, int64_t> wallet[] = {
      {Currency::GOLD, kNoCap}, {Currency::DIAMOND, kNoCap}, {Currency::ENERGY, setting.MaxEnergy}};
  for (const auto& [currency, cap] : wallet) {
    const char* name = currency == Currency::GOLD ? "gold" : currency == Currency::DIAMOND ? "diamonds" : "energy";
    Append(broken, CheckBounds(name, profile.GetCurrency(currency), cap));
  }
  if (profile.itemDataManager != nullptr) {
    for (const ItemDataManager::ItemPtr& item : profile.itemDataManager->AcquireItems)
      if (item != nullptr && item->quantity < 0)
        broken.push_back("booster " + item->itemId + " quantity " + std::to_string(item->quantity) + " is negative");
  }
  if (profile.babyBossDataManager != nullptr) {
    for (const auto& [bbId, count] : profile.babyBossDataManager->FragBabyBossDict)
      if (count < 0) broken.push_back("fragments of " + bbId + " " + std::to_string(count) + " is negative");
  }
  return broken;
}

// Needs a running battle that is in End, and returns at once otherwise, before any request is
// sent. A request that acts at once shows in the entry counts, and one put off shows in the queue;
// RunSoakBattle later runs some frames to catch a delayed effect.
std::vector<std::string> CheckEndRefusesRequests(GamePlay& gamePlay) {
  if (!gamePlay.IsRunning()) return {"the battle is not running"};
  if (gamePlay.CurrentState() != GamePlayState::End) return {"the loop is not in End"};
  const Entries before = Snapshot(gamePlay);
  for (GamePlayState request : {GamePlayState::Swipe, GamePlayState::Drop, GamePlayState::CheckMerge,
                                GamePlayState::TurnBot, GamePlayState::Start, GamePlayState::End})
    gamePlay.RequestChangeState(request);
  std::vector<std::string> broken = CompareEntries(before, gamePlay, "right after the requests");
  if (gamePlay.PendingRequests() != 0) broken.push_back("after the end, a state request was queued");
  return broken;
}

// The one seed starts the game's generator, the team's and the bot's, so a failure's stage and
// seed are what is needed to play that battle again.
SoakBattle RunSoakBattle(const std::string& stage, uint64_t seed, const fs::path& assetsFolder) {
  SoakBattle result;
  int32_t settledChecks = 0;
  // Stamps each failure with the number of settled checks made so far, which SoakText prints as
  // the move.
  auto fail = [&](const std::string& invariant) { result.failures.push_back({stage, seed, settledChecks, invariant}); };
  auto failAll = [&](const std::vector<std::string>& broken) {
    for (const std::string& b : broken) fail(b);
  };

  BattleRuntime battle(seed, assetsFolder);
  Engine::Runtime& runtime = battle.runtime();
  GameData& gameData = battle.gameData();
  PlayerData& profile = battle.profile();
  Engine::Random teamRandom(seed);
  // Mostly a player who came through the campaign; sometimes a first-day one on a late stage, whose
  // battles end with the player's death more often.
  if (teamRandom.Value() < 0.75f) BuildProgressedProfile(profile, gameData.staticData(), gameData.setting(), stage);
  EquipChaosTeam(profile, gameData.staticData(), gameData.setting(), teamRandom);
  if (std::optional<std::string> problem = battle.LoadBattle(stage)) {
    fail(*problem);
    return result;
  }

  ChaosBot bot(seed);
  // Shared with the hook set at End. The battle is declared earlier and so is destroyed later than
  // this local, and the hook's own copy keeps the flag alive until then.
  auto handedOff = std::make_shared<bool>(false);
  long endFrame = -1;
  // Lets the bot act as early as frame 0, as if its last action were already four frames back.
  long lastAction = -kFramesBetweenActions;
  std::pair<int64_t, int64_t> lastChecked{-1, -1};  // (Swipe entries, bot actions) of the last check
  Entries atEnd;
  for (long frame = 0;; ++frame) {
    if (frame >= kMaxFrames) {
      fail("the battle had not ended after " + std::to_string(kMaxFrames / 3600) + " minutes of game time");
      break;
    }
    battle.Frame();

    GamePlay* gamePlay = GamePlay::Instance();
    // Once End has been seen, the frame is handled here and nowhere else. This has to come before
    // the test for a running battle below, which treats a missing GamePlay as not started yet,
    // while here it is a failure.
    if (endFrame >= 0) {
      if (gamePlay == nullptr) {
        fail("the battle was torn down before its hand-off");
        break;
      }
      if (!*handedOff) {
        // The wait is counted from the frame on which End was first seen, and 300 frames are 5 s.
        if (frame - endFrame > kHandOffFrames) {
          fail("the End state did not hand the outcome over");
          break;
        }
        continue;
      }
      // After the hand-off: the rewards are paid; nothing may start the loop again.
      failAll(CompareEntries(atEnd, *gamePlay, "during the hand-off"));
      // The board is left out this time, as it was checked on reaching End; what the rewards may
      // have changed is the wallet.
      failAll(CheckBattle(*gamePlay, profile, gameData.setting(), false));
      failAll(CheckEndRefusesRequests(*gamePlay));
      const Entries afterHandOff = Snapshot(*gamePlay);
      for (int i = 0; i < kFramesAfterRequests; ++i) runtime.Frame(battle.platform().NextFrameDelta());
      failAll(CompareEntries(afterHandOff, *gamePlay, "some frames after the requests"));
      break;
    }
    // Frames before the battle starts are passed over, though they count towards kMaxFrames.
    if (gamePlay == nullptr || !gamePlay->IsRunning()) continue;
    GameContext& context = gamePlay->context();

    if (gamePlay->CurrentState() == GamePlayState::End) {
      result.ended = true;
      result.win = context.stateEndGame == StateEndGame::Win;
      failAll(CheckBattle(*gamePlay, profile, gameData.setting(), true));
      if (const auto* units = dynamic_cast<const CombatUnits*>(gamePlay->units.get())) {
        const int32_t bossHp = units->enemy().currentHp;
        // The outcome must agree with the boss: a win needs its hit points at 0 or below, a loss
        // needs some left.
        if (result.win && bossHp > 0) fail("won with the boss at " + std::to_string(bossHp) + " hit points");
        if (!result.win && bossHp <= 0) fail("lost with the boss dead");
      }
      failAll(CheckEndRefusesRequests(*gamePlay));
      // Taken once the refused requests have been tried, as the base for the comparison after the
      // hand-off.
      atEnd = Snapshot(*gamePlay);
      endFrame = frame;
      // The hook already in place is kept and called from the new one, so the rewards are still
      // paid. The flag is set first, and the loop sees it on the next frame.
      auto next = gamePlay->onHandleRewardsEndGame;
      gamePlay->onHandleRewardsEndGame = [next, handedOff](bool isWin) {
        *handedOff = true;
        if (next) next(isWin);
      };
      continue;
    }
    if (!Settled(*gamePlay)) {
      // An impatient finger: now and then a tap or swipe while the loop is still working, which
      // the battle must ignore or take as the rules allow.
      bot.MaybeActWhileBusy(runtime.input(), *gamePlay);
      continue;
    }
    // Changes when Swipe is entered again or the bot has acted, so the frames spent waiting
    // between two taps do not repeat the check or raise the move count.
    const std::pair<int64_t, int64_t> key{context.EnteredCount(GamePlayState::Swipe), bot.actions};
    if (key != lastChecked) {
      lastChecked = key;
      settledChecks += 1;
      failAll(CheckBattle(*gamePlay, profile, gameData.setting(), true));
    }
    // One failure is enough to report a battle; playing on from a broken board only adds echoes.
    if (!result.failures.empty()) break;
    // After an action on frame 40, frames 41 to 43 wait and frame 44 may act.
    if (frame - lastAction < kFramesBetweenActions) continue;
    lastAction = frame;
    bot.Act(runtime.input(), *gamePlay);
  }
  // A battle that could not be loaded has returned earlier, so its counts stay at their defaults.
  result.movesChecked = settledChecks;
  result.companionCasts = bot.companionCasts;
  result.boosterTaps = bot.boosterTaps;
  result.purchases = bot.purchases;
  return result;
}

SoakReport RunSoak(const SoakRequest& request) {
  std::optional<CatalogueSession> session;
  // A session the caller has open is used as it is, since only one may exist at a time. Otherwise
  // one is opened here and lasts until the report is returned.
  if (CatalogueSession::Current() == nullptr) session.emplace(request.assetsFolder);
  SoakReport report;
  for (const std::string& stage : request.stages) {
    for (int32_t i = 0; i < request.battlesPerStage; ++i) {
      // Each stage gets the same seeds: a base of 1 with three battles plays 1, 2 and 3 on every
      // stage. A failure on seed 3 can be played again with 3 as the base and a single battle.
      const uint64_t seed = request.seed + static_cast<uint64_t>(i);
      SoakBattle battle = RunSoakBattle(stage, seed, request.assetsFolder);
      report.battles += 1;
      report.wins += battle.win ? 1 : 0;
      report.movesChecked += battle.movesChecked;
      report.companionCasts += battle.companionCasts;
      report.boosterTaps += battle.boosterTaps;
      report.purchases += battle.purchases;
      for (SoakFailure& f : battle.failures) report.failures.push_back(std::move(f));
    }
  }
  return report;
}

// Gives one line of totals and then one FAIL line per broken rule, so a battle that broke several
// rules appears several times.
std::string SoakText(const SoakReport& report) {
  std::ostringstream out;
  out << "soak: " << report.battles << " battles (" << report.wins << " won), " << report.movesChecked
      << " moves checked, " << report.companionCasts << " companion casts, " << report.boosterTaps << " booster taps, "
      << report.purchases << " purchase taps, " << report.failures.size() << " failures\n";
  for (const SoakFailure& f : report.failures)
    out << "FAIL " << f.stage << " seed " << f.seed << " move " << f.move << ": " << f.invariant << '\n';
  return out.str();
}

}  // namespace Vexlar::Sim
