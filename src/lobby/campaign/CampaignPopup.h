#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/Campaign.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class ChapterDetailsPanel;

// The chapter banner: title, stars earned in it, picture, and the lock with the stars it needs.
class ElementCampaignChapter : public Engine::Component {
 public:
  static constexpr const char* SLASH = "/";

  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpTotalStar;
  Engine::Ref<Engine::Image> imgBanner;
  Engine::Ref<Engine::GameObject> goLock;
  Engine::Ref<Engine::Text> textRequireStarts;
  const DataChap* chapterData = nullptr;

  // Shows the chapter `chapterLevel` and makes it the selected one; true when it is locked (the
  // player's total stars are below what it needs).
  bool Init(int32_t chapterLevel);
};

// The banner with its arrows, stepping through StartChapter..EndChapter. Each change calls
// `actionChangeChapter` with whether the chapter now shown is locked.
class CampaignChapterBanners : public Engine::Component {
 public:
  Engine::Ref<ElementCampaignChapter> elementCampaignChapter;
  Engine::Ref<Engine::Button> btnPrev;
  Engine::Ref<Engine::Button> btnNext;
  // The lock on the next arrow, shown while the chapter after this one is still shut.
  Engine::Ref<Engine::GameObject> goNextLock;
  std::function<void(bool)> actionChangeChapter;

  void Init(std::function<void(bool)> handler);
  void OnClickNext();
  void OnClickPrev();
  void UpdateArrows();
  // The player's stars are below what the chapter asks for (a chapter the catalogue lacks is open).
  static bool IsChapterLocked(int32_t chapterLevel);

 private:
  void Show(int32_t chapterLevel);
};

// The campaign screen ("campaign"): one chapter at a time, its stages and the selected stage.
class CampaignPopup : public BasePopup {
 public:
  Engine::Ref<CampaignChapterBanners> campaignChapterBanners;
  Engine::Ref<ChapterDetailsPanel> chapterDetailPanel;
  Engine::Ref<Engine::GameObject> bossInfoStats;
  Engine::Ref<Engine::GameObject> totalStars;
  Engine::Ref<Engine::Text> textTotalStars;

  void Open() override;
  void Close() override;
  // The stage list is shown only for an unlocked chapter; it rebuilds on the event posted here.
  void OnChangeChapter(bool isLock);
};

}  // namespace Vexlar
