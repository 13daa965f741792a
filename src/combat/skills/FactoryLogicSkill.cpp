#include "combat/skills/FactoryLogicSkill.h"

#include <algorithm>
#include <array>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "engine/random/Random.h"

namespace Vexlar {

namespace {

// Buffs deep enough in the negative must not turn a hit into a heal of the boss, nor a heal or a mana
// gain into a loss.
int32_t NonNegative(int32_t v) { return std::max<int32_t>(0, v); }

// The spoils a skill wears down, in the order it takes them; Ulti and Clone blocks are out of reach.
constexpr std::array<StateLock, 6> kReducibleLocks{StateLock::Lock,   StateLock::Freeze,     StateLock::Poison,
                                                   StateLock::Chain,  StateLock::LockTarget, StateLock::LockNormal2};
// The spoils a cleansing skill clears, in the order it takes them.
constexpr std::array<StateLock, 7> kRemovableLocks{StateLock::Lock,  StateLock::Freeze, StateLock::Poison,
                                                   StateLock::Chain, StateLock::Ulti,   StateLock::LockTarget,
                                                   StateLock::LockNormal2};

template <size_t N>
TileList TilesByLocks(const GameBoard& board, const std::array<StateLock, N>& locks) {
  TileList result;
  for (StateLock lock : locks) {
    TileList group = board.GetTilesByStateLock(lock);
    result.insert(result.end(), group.begin(), group.end());
  }
  return result;
}

}  // namespace

FactoryLogicSkill::FactoryLogicSkill(Engine::Ref<GameBoard> board, Engine::Random& random)
    : board_(board), random_(random) {}

void FactoryLogicSkill::ClearCallbacks() {
  onRandomActiveBaby = nullptr;
  hasEquippedCompanion = nullptr;
}

int32_t FactoryLogicSkill::PlayerHitPhysic(Player& player, Enemy& enemy, float scaleValue) {
  const int32_t hit = NonNegative(Scaled(player.GetPhysicDmgAfterBuff(player.PhysicAttack()), scaleValue));
  return enemy.EnemyTakeDamage(hit, TypeDamage::Physic);
}

int32_t FactoryLogicSkill::PlayerHitMagic(Player& player, Enemy& enemy, float scaleValue) {
  const int32_t hit = NonNegative(Scaled(player.GetMagicDmgAfterBuff(player.MagicAttack()), scaleValue));
  return enemy.EnemyTakeDamage(hit, TypeDamage::Magic);
}

int32_t FactoryLogicSkill::PlayerRegenHp(Player& player, float scaleValue, RegenHPType sourceTypeRegen) {
  const int32_t heal = NonNegative(Scaled(player.GetHealRegenAfterBuff(player.RegenHpStat()), scaleValue));
  player.PlayerRegenHp(heal, sourceTypeRegen);
  return heal;
}

int32_t FactoryLogicSkill::PlayerRegenMana(Player& player, float scaleValue, RegenManaType sourceTypeRegen) {
  const int32_t mana = NonNegative(Scaled(player.GetManaRegenAfterBuff(player.RegenMpStat()), scaleValue));
  player.PlayerRegenMana(mana, sourceTypeRegen);
  return mana;
}

void FactoryLogicSkill::TransferToHp(Player& player, int32_t dmgDeal, float percentHeal) {
  player.PlayerRegenHp(NonNegative(Scaled(dmgDeal, percentHeal)), RegenHPType::Other);
}

namespace {

// Plain gems: the Normal kind, no spoil, and a gem in place (holes and emptied cells have none).
TileList NormalGems(const GameBoard& board) {
  TileList result;
  for (const Engine::Ref<TileComponent>& tile : board.cells) {
    if (!tile) continue;
    if (tile->GetStateTile() == StateTile::Normal && tile->GetStateLock() == StateLock::None &&
        !tile->UGemId().empty() && tile->Child().HasDisplay()) {
      result.push_back(tile);
    }
  }
  return result;
}

}  // namespace

TileComponent* FactoryLogicSkill::CreateNewSkillGem() {
  if (!board_) return nullptr;
  const TileList gems = NormalGems(*board_);
  if (gems.empty()) return nullptr;
  TileComponent* tile = gems[static_cast<size_t>(random_.Range(0, static_cast<int>(gems.size())))].Get();
  if (tile != nullptr) SetToGemSkill(*tile);
  return tile;
}

void FactoryLogicSkill::ConvertNormalGemToSkillGem(int32_t n) {
  if (!board_) return;
  // Listed once: a gem already turned may be drawn again, so fewer than n gems may change.
  const TileList gems = NormalGems(*board_);
  if (gems.empty()) return;
  for (int32_t i = 0; i < n; ++i) {
    if (TileComponent* tile = gems[static_cast<size_t>(random_.Range(0, static_cast<int>(gems.size())))].Get()) {
      SetToGemSkill(*tile);
    }
  }
}

void FactoryLogicSkill::SetToGemSkill(TileComponent& tile) {
  const std::string icon = board_ ? board_->IconOf(tile.UGemId(), StateTile::Skill) : std::string();
  tile.Child().ChangeStateTile(StateTile::Skill, icon);
}

void FactoryLogicSkill::ReduceHpBadTiles(int32_t maxNumberTilesReduce, int32_t valueReduce) {
  if (!board_) return;
  const TileList tiles = TilesByLocks(*board_, kReducibleLocks);
  const size_t count = std::min(tiles.size(), static_cast<size_t>(std::max<int32_t>(0, maxNumberTilesReduce)));
  for (size_t i = 0; i < count; ++i) {
    if (TileComponent* tile = tiles[i].Get()) tile->Child().ReduceHpBadEffect(valueReduce);
  }
}

void FactoryLogicSkill::RemoveAllBadTiles(int32_t maxNumberTiles) {
  GameBoard* board = board_.Get();
  if (board == nullptr) return;
  const TileList tiles = TilesByLocks(*board, kRemovableLocks);
  const size_t count = std::min(tiles.size(), static_cast<size_t>(std::max<int32_t>(0, maxNumberTiles)));
  for (size_t i = 0; i < count; ++i) {
    TileComponent* tile = tiles[i].Get();
    if (tile == nullptr) continue;
    ChildTile& child = tile->Child();
    if (child.stateLock == StateLock::Ulti) {
      // A falling block has no hit points to wear: it goes at once, and the next Drop refills it.
      child.RemoveChildTile();
      child.uGemId.clear();
    } else {
      child.ReduceHpBadEffect(100);
    }
  }
  // The whole list goes out, the cells past the limit included.
  EventDispatcherExtension::PostEvent(*board, EventID::GEM_SPECIAL_REMOVE_BAD_TILES, tiles);
}

void FactoryLogicSkill::ActiveRandomSkillBaby(Player& player, Enemy& /*enemy*/) {
  if (hasEquippedCompanion && hasEquippedCompanion() && onRandomActiveBaby) onRandomActiveBaby();
  // The bus wants a live sender; the board is the usual one, the player stands in without a board.
  Engine::Component& sender = board_ ? static_cast<Engine::Component&>(*board_) : player;
  EventDispatcherExtension::PostEvent(sender, EventID::GEM_SPECIAL_ACTIVE_RANDOM_BB);
}

}  // namespace Vexlar
