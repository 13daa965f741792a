#include "SimBattle.h"

#include <any>
#include <bit>
#include <memory>
#include <set>
#include <sstream>

#include "SimBots.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/kernels/BoardBits.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/MissionManager.h"
#include "battle/scene/BattleStageSelection.h"
#include "battle/scene/BattleTools.h"
#include "combat/battle/BattleCombat.h"
#include "combat/battle/CombatUnits.h"
#include "combat/companions/BabyBossInGame.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/GameDataHost.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileTools.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/audio/SoundBank.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "launcher/GameScenes.h"
#include "launcher/Launcher.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Vexlar::Sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBattleScene = "Scenes/InGameMirel";
constexpr int32_t kCompanionSlots = 3;
// A battle that has not ended after this much game time is reported, not waited for forever.
constexpr long kMaxFrames = 60L * 60 * 120;
// The End state hands off 3 s after entry; this is how long past that the run waits for it.
constexpr long kHandOffFrames = 60L * 5;

using Engine::PointerEvent;

void Tap(Engine::PointerInput& input, Engine::Vec2 point) {
  input.Route({PointerEvent::Kind::Press, point});
  input.Route({PointerEvent::Kind::Release, point});
}

// The player's side of one battle: between frames it looks at the battle as the screen shows it
// and, when the board takes input, taps a lit companion or makes one swipe.
class Bot {
 public:
  Bot(BotKind kind, uint64_t seed) : kind_(kind), random_(seed) {}

  int32_t companionCasts() const { return companionCasts_; }

  // Returns a reason when the battle cannot go on from here.
  std::optional<std::string> Step(Engine::Runtime& runtime, GamePlay& gamePlay) {
    const GameContext& context = gamePlay.context();
    if (context.stateEndGame != StateEndGame::Continue) return std::nullopt;
    // A move is in flight until the loop has checked the board after it.
    const int64_t checks = context.EnteredCount(GamePlayState::CheckMerge);
    if (checksAtMove_ >= 0 && checks == checksAtMove_) return std::nullopt;
    const GamePlayUI* ui = gamePlay.gamePlayUI.Get();
    if (gamePlay.CurrentState() != GamePlayState::Swipe || (ui != nullptr && ui->IsBlocked()) ||
        gamePlay.isActiveItemInteractGem)
      return std::nullopt;

    // One companion tap per opening of the board: a slot that stays lit without casting is not
    // tapped again and again.
    if (tappedAtChecks_ != checks) {
      tappedAtChecks_ = checks;
      if (TapLitCompanion(runtime.input())) return std::nullopt;  // the cast may change the board
    }

    GameBoard* board = gamePlay.gameBoard.Get();
    if (board == nullptr) return std::string("the battle has no board");
    std::optional<BoardBits> bits = ReadBoardBits(*board);
    if (!bits) return std::string("the board does not fit the bot's masks");
    // Firing the special gem costs no move, so the greedy player fires one as soon as it can; the
    // random player only when no swap is left.
    if (kind_ == BotKind::Greedy && bits->specialMove != 0 && specialTappedAtChecks_ != checks)
      return FireSpecialGem(runtime.input(), *board, *bits, checks);
    const std::vector<SwapAt> swaps = ClearingSwaps(*bits);
    if (swaps.empty()) return FireSpecialGem(runtime.input(), *board, *bits, checks);
    const SwapAt& swap = ChooseSwap(kind_, *bits, swaps, random_);
    const TileComponent* from = board->GetTile(swap.x, swap.y);
    const TileComponent* to = board->GetTile(swap.x + swap.v.x, swap.y + swap.v.y);
    std::optional<Engine::Vec2> a = from != nullptr ? CellPoint(*from) : std::nullopt;
    std::optional<Engine::Vec2> b = to != nullptr ? CellPoint(*to) : std::nullopt;
    if (!a || !b) return std::string("a cell of the chosen swap cannot be touched");
    Engine::PointerInput& input = runtime.input();
    input.Route({PointerEvent::Kind::Press, *a});
    input.Route({PointerEvent::Kind::Move, *b});
    input.Route({PointerEvent::Kind::Release, *b});
    checksAtMove_ = checks;
    return std::nullopt;
  }

 private:
  // Taps the first lit, unveiled companion slot at its centre; true when one was tapped.
  bool TapLitCompanion(Engine::PointerInput& input) {
    for (int32_t i = 0; i < kCompanionSlots; ++i) {
      Engine::GameObject* object =
          Engine::GameObject::Find("BattleCanvas/CompanionBar/Slot" + std::to_string(i), true);
      if (object == nullptr) continue;
      auto* slot = object->GetComponent<PrefabSkillBabyActive>();
      const auto* rect = object->GetComponent<Engine::RectTransform>();
      if (slot == nullptr || rect == nullptr || !slot->IsHighlighted() || slot->IsVeiled()) continue;
      Tap(input, rect->WorldRect().Center());
      // A cast veils the whole bar for its pause at once.
      if (slot->coolingDown) companionCasts_ += 1;
      return true;
    }
    return false;
  }

  // No swap clears, but the loop still sees a move when a special gem may be fired: tap it, as
  // the player would. With nothing to fire, the loop decides the battle by itself.
  std::optional<std::string> FireSpecialGem(Engine::PointerInput& input, GameBoard& board, const BoardBits& bits,
                                            int64_t checks) {
    if (bits.specialMove == 0 || specialTappedAtChecks_ == checks) return std::nullopt;
    const int32_t bit = std::countr_zero(bits.specialMove);
    const TileComponent* tile = board.GetTile(bits.XOf(bit), bits.YOf(bit));
    std::optional<Engine::Vec2> point = tile != nullptr ? CellPoint(*tile) : std::nullopt;
    if (!point) return std::string("the special gem cannot be touched");
    Tap(input, *point);
    specialTappedAtChecks_ = checks;
    return std::nullopt;
  }

  BotKind kind_;
  Engine::Random random_;
  int64_t checksAtMove_ = -1;
  int64_t tappedAtChecks_ = -1;
  int64_t specialTappedAtChecks_ = -1;
  int32_t companionCasts_ = 0;
};

// The numbers of the battle at End, read from the live objects. Without the result hand-off
// (`judgeStars`) the stars of a win are judged here, on the manager of a battle about to be torn
// down, by the same rule the result uses; a loss earns none.
void ReadOutcome(GamePlay& gamePlay, bool judgeStars, BattleReport& report) {
  report.win = gamePlay.context().stateEndGame == StateEndGame::Win;
  const auto* units = dynamic_cast<const CombatUnits*>(gamePlay.units.get());
  if (units != nullptr) {
    report.movesUsed = units->player().currentTurn - 1;
    report.playerHpLeft = units->player().currentHp;
    report.enemyHpLeft = units->enemy().currentHp;
  }
  if (auto* missions = gamePlay.gameObject().GetComponent<MissionManager>()) {
    report.boostersUsed = static_cast<int32_t>(missions->listItemUsedInGame.size());
    if (judgeStars && report.win && units != nullptr) {
      const Player& player = units->player();
      missions->JudgeMissions(PlayerFigures{player.currentTurn, player.currentHp, player.maxHp});
      report.stars = missions->starsCurStage;
    }
  }
}

// The synthesised sounds, shared by every battle of the process. Each battle has a runtime of its
// own, and a fresh bank would synthesise each clip again at its first play; that synthesis was most
// of a battle's wall time. Clips never change once made, so one copy serves every runtime.
class SharedSounds {
 public:
  static SharedSounds& Instance() {
    static SharedSounds sounds;
    return sounds;
  }

  // Puts the shared clips into `bank`: the ones made already as they are, the others as recipes
  // that make them here once.
  void Lend(Engine::SoundBank& bank) {
    for (const std::string& name : bank_.Names()) {
      if (built_.contains(name)) {
        bank.Add(bank_.Get(name));
      } else {
        bank.AddRecipe(name, [this](std::string clip) {
          built_.insert(clip);
          return *bank_.Get(clip);
        });
      }
    }
  }

 private:
  SharedSounds() { Engine::AddGameSounds(bank_); }

  Engine::SoundBank bank_;
  std::set<std::string, std::less<>> built_;
};

struct CatalogueLifetime {
  ~CatalogueLifetime() {
    if (owned) GameData::Unload();
  }
  bool owned = true;
};

CatalogueSession* currentSession = nullptr;

}  // namespace

std::optional<Engine::Vec2> CellPoint(const TileComponent& tile) {
  Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) return std::nullopt;
  return camera->WorldToCanvas(tile.WorldPosition());
}

BattleRuntime::BattleRuntime(uint64_t seed, const fs::path& assetsFolder, const std::optional<fs::path>& saveDir) {
  platform_.Attach(runtime_);
  SharedSounds::Instance().Lend(runtime_.audio().bank());
  runtime_.random().Seed(seed);
  if (saveDir) {
    runtime_.SetDataFolder(*saveDir);
    try {
      runtime_.SetStore(std::move(Engine::SqliteStore::Open(*saveDir).store));
    } catch (const Engine::StoreError& e) {
      problem_ = e.what();
      return;
    }
  }
  runtime_.SetAssets(std::make_unique<Engine::AssetSource>(assetsFolder));
  CatalogueSession* session = CatalogueSession::Current();
  if (session != nullptr && session->folder() == assetsFolder && GameData::Instance() != nullptr) {
    gameData_ = GameData::Instance();
  } else {
    gameData_ = &GameData::Load(runtime_.assets());
    ownsCatalogue_ = true;
  }
  profile_ = &gameData_->LoadProfile(GameProfileServices(runtime_));
}

BattleRuntime::~BattleRuntime() {
  if (ownsCatalogue_) GameData::Unload();
}

std::optional<std::string> BattleRuntime::LoadBattle(const std::string& stage) {
  RegisterGameTools();
  if (FindBattleStage(stage) == nullptr) return "no stage named '" + stage + "'";
  SelectBattleStage(stage);
  RegisterGameScenes(runtime_.scenes());
  if (!runtime_.scenes().LoadScene(kBattleScene)) return std::string("no scene named '") + kBattleScene + "'";
  Engine::GameObject::Create("GameData").AddComponent<GameDataHost>();
  return std::nullopt;
}

void BattleRuntime::Frame() {
  platform_.PumpEvents(runtime_);
  runtime_.Frame(platform_.NextFrameDelta());
  platform_.Present(runtime_);
}

void RegisterGameTools() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterBattleTools();
  RegisterProfileTools();
  RegisterCombat();
}

std::optional<fs::path> LocateContent(const std::optional<std::string>& given, const fs::path& executableDir,
                                      std::vector<fs::path>& tried) {
  Engine::AssetSource::Location where =
      Engine::AssetSource::Locate(given ? std::optional<fs::path>(*given) : std::nullopt, executableDir);
  tried = where.tried;
  return where.folder;
}

std::vector<std::string> CampaignStageIds(const fs::path& assetsFolder) {
  CatalogueSession* session = CatalogueSession::Current();
  if (session != nullptr && session->folder() == assetsFolder && GameData::Instance() != nullptr)
    return KnownBattleStageIds();
  Engine::AssetSource assets(assetsFolder);
  CatalogueLifetime lifetime;
  GameData::Load(assets);
  return KnownBattleStageIds();
}

CatalogueSession::CatalogueSession(fs::path assetsFolder) : folder_(std::move(assetsFolder)) {
  Engine::AssetSource assets(folder_);
  GameData::Load(assets);
  currentSession = this;
}

CatalogueSession::~CatalogueSession() {
  currentSession = nullptr;
  GameData::Unload();
}

CatalogueSession* CatalogueSession::Current() { return currentSession; }

ProgressSummary ProgressedProfileFor(const std::string& stage, const fs::path& assetsFolder) {
  BattleRuntime battle(0, assetsFolder);
  return BuildProgressedProfile(battle.profile(), battle.gameData().staticData(), battle.gameData().setting(), stage);
}

BattleReport RunBattle(const BattleRequest& request) {
  BattleReport report;
  report.stage = request.stage;
  report.seed = request.seed;
  report.bot = request.bot;
  report.profile = request.profile;

  BattleRuntime battle(request.seed, request.assetsFolder, request.saveDir);
  if (!battle.problem().empty()) {
    report.problem = battle.problem();
    return report;
  }
  Engine::Runtime& runtime = battle.runtime();
  GameData& gameData = battle.gameData();
  PlayerData& profile = battle.profile();
  if (request.profile == ProfileKind::Progressed)
    BuildProgressedProfile(profile, gameData.staticData(), gameData.setting(), request.stage);
  if (std::optional<std::string> problem = battle.LoadBattle(request.stage)) {
    report.problem = *problem;
    return report;
  }

  Bot bot(request.bot, request.seed);
  auto handedOff = std::make_shared<bool>(false);
  long endFrame = -1;
  for (long frame = 0;; ++frame) {
    if (frame >= kMaxFrames) {
      report.problem = "the battle had not ended after " + std::to_string(kMaxFrames / 3600) + " minutes of game time";
      break;
    }
    battle.Frame();

    if (endFrame >= 0) {
      if (*handedOff) break;
      if (frame - endFrame > kHandOffFrames) {
        report.problem = "the End state did not hand the outcome over";
        break;
      }
      continue;
    }
    GamePlay* gamePlay = GamePlay::Instance();
    if (gamePlay == nullptr || !gamePlay->IsRunning()) continue;
    if (gamePlay->CurrentState() == GamePlayState::End) {
      ReadOutcome(*gamePlay, !request.saveDir, report);
      report.companionCasts = bot.companionCasts();
      if (!request.saveDir) break;
      // Installed by then (the hand-off reads the field when it fires); wrap it to know it ran.
      endFrame = frame;
      auto next = gamePlay->onHandleRewardsEndGame;
      gamePlay->onHandleRewardsEndGame = [next, handedOff](bool isWin) {
        *handedOff = true;
        if (next) next(isWin);
      };
      continue;
    }
    if (std::optional<std::string> stuck = bot.Step(runtime, *gamePlay)) {
      report.problem = *stuck;
      break;
    }
  }
  report.handedOff = *handedOff;
  report.frames = runtime.frameCount();
  if (report.handedOff) {
    // The result has judged the missions by now.
    if (GamePlay* gamePlay = GamePlay::Instance()) {
      if (const auto* missions = gamePlay->gameObject().GetComponent<MissionManager>())
        report.stars = missions->starsCurStage;
    }
  }
  if (request.saveDir && profile.isDirty && !profile.Save(true) && report.problem.empty())
    report.problem = "the profile could not be saved";
  return report;
}

nlohmann::ordered_json ProgressJson(const std::string& stage, const ProgressSummary& summary) {
  nlohmann::ordered_json line;
  line["stage"] = stage;
  line["stagesWon"] = summary.stagesWon;
  line["totalStars"] = summary.totalStars;
  line["chapterUnlocked"] = summary.chapterUnlocked;
  line["goldEarned"] = summary.goldEarned;
  line["goldLeft"] = summary.goldLeft;
  line["companions"] = summary.companions;
  line["talents"] = summary.talents;
  line["hp"] = summary.hp;
  line["mp"] = summary.mp;
  line["physicAtk"] = summary.physicAtk;
  line["magicAtk"] = summary.magicAtk;
  line["regenHp"] = summary.regenHp;
  line["regenMp"] = summary.regenMp;
  return line;
}

nlohmann::ordered_json BattleJson(const BattleReport& report) {
  nlohmann::ordered_json line;
  line["stage"] = report.stage;
  line["profile"] = ProfileName(report.profile);
  line["bot"] = BotName(report.bot);
  line["seed"] = report.seed;
  line["outcome"] = report.win ? "Win" : "Lose";
  line["stars"] = report.stars;
  line["movesUsed"] = report.movesUsed;
  line["playerHpLeft"] = report.playerHpLeft;
  line["enemyHpLeft"] = report.enemyHpLeft;
  line["companionCasts"] = report.companionCasts;
  line["boostersUsed"] = report.boostersUsed;
  line["frames"] = report.frames;
  return line;
}

namespace {

struct Totals {
  int32_t battles = 0;
  int32_t wins = 0;
  int64_t stars = 0;
  int64_t movesUsed = 0;
  int64_t companionCasts = 0;
  int64_t boostersUsed = 0;
};

Totals Sum(const std::vector<BattleReport>& reports) {
  Totals t;
  for (const BattleReport& r : reports) {
    t.battles += 1;
    t.wins += r.win ? 1 : 0;
    t.stars += r.stars;
    t.movesUsed += r.movesUsed;
    t.companionCasts += r.companionCasts;
    t.boostersUsed += r.boostersUsed;
  }
  return t;
}

}  // namespace

nlohmann::ordered_json SummaryJson(const std::vector<BattleReport>& reports) {
  const Totals t = Sum(reports);
  nlohmann::ordered_json line;
  line["battles"] = t.battles;
  line["wins"] = t.wins;
  line["losses"] = t.battles - t.wins;
  line["stars"] = t.stars;
  line["movesUsed"] = t.movesUsed;
  line["companionCasts"] = t.companionCasts;
  line["boostersUsed"] = t.boostersUsed;
  return line;
}

std::string BattleText(const BattleReport& report, int32_t index) {
  std::ostringstream out;
  out << "battle " << index + 1 << " (" << report.stage << ", seed " << report.seed << "): "
      << (report.win ? "Win" : "Lose") << ", " << report.stars << " stars, " << report.movesUsed
      << " moves, boss hp " << report.enemyHpLeft << ", player hp " << report.playerHpLeft << ", "
      << report.companionCasts << " companion casts, " << report.boostersUsed << " boosters";
  return out.str();
}

std::string SummaryText(const std::vector<BattleReport>& reports) {
  const Totals t = Sum(reports);
  std::ostringstream out;
  out << t.battles << " battles: " << t.wins << " won, " << t.battles - t.wins << " lost, " << t.stars
      << " stars, " << t.movesUsed << " moves, " << t.companionCasts << " companion casts, " << t.boostersUsed
      << " boosters";
  return out.str();
}

}  // namespace Vexlar::Sim
