/*
 * Shows one campaign chapter at a time and tells the rest of the lobby when it changes. Opening
 * the popup hands the banners a handler and shows the selected chapter; the arrows later take the
 * same path. The banner element stores the selection, fills its texts and returns whether the
 * chapter is locked, and that flag travels through the handler to the details panel before
 * CHANGE_CHAPTER is posted. The selected level is kept in DynamicValue, not in these classes, so
 * the element must write it before the arrows are refreshed.
 */
#include "lobby/campaign/CampaignPopup.h"

#include <string>
#include <utility>

#include "core/EventDispatcher.h"
#include "data/DynamicValue.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/campaign/CampaignText.h"
#include "lobby/campaign/ChapterDetailsPanel.h"
#include "lobby/main/MainLobby.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The banner's texts are dark on a light banner picture and light on the others.
const Engine::Color kTitleOnLight{0.36f, 0.2f, 0.08f, 1};
const Engine::Color kStarsOnLight{0.78f, 0.45f, 0.02f, 1};
const Engine::Color kTitleOnDark{0.98f, 0.95f, 0.88f, 1};
const Engine::Color kStarsOnDark{1, 0.85f, 0.3f, 1};
// The arrow towards a chapter the player's stars do not open yet.
const Engine::Color kArrowLocked{0.55f, 0.55f, 0.6f, 1};

bool IsLightBanner(const std::string& sprite) {
  return sprite == Engine::Sprites::PanelLight || sprite == Engine::Sprites::PanelWhite;
}

// Looked up on each call, with default settings standing in while there are none. The static keeps
// the returned reference valid after the call.
const GameSetting& Range() {
  static const GameSetting defaults;
  const GameSetting* setting = CampaignSetting();
  return setting != nullptr ? *setting : defaults;
}

}  // namespace

// --- ElementCampaignChapter ----------------------------------------------------------------------

bool ElementCampaignChapter::Init(int32_t chapterLevel) {
  // Stored before any lookup, so the selection moves even to a chapter that is locked or not in
  // the catalogue.
  DynamicValue::SetSelectedChapterLevel(chapterLevel);
  const StaticData* catalogue = CampaignCatalogue();
  const CampaignDataManager* progress = CampaignProgress();
  chapterData = catalogue != nullptr ? catalogue->campaignData.GetChapterData(chapterLevel) : nullptr;
  // Missing progress counts as 0 stars. The requirement is inclusive: a chapter asking for 20 is
  // locked at 19 and open at 20.
  const int32_t total = progress != nullptr ? progress->GetTotalStar() : 0;
  // A chapter the catalogue lacks asks for nothing; its stage list reports it.
  const bool locked = chapterData != nullptr && total < chapterData->requireStarToUnlock;
  if (Engine::GameObject* lock = goLock.Get()) lock->SetActive(locked);
  if (Engine::Text* text = tmpTotalStar.Get()) {
    text->text = std::to_string(progress != nullptr ? progress->GetStarChapter(chapterLevel) : 0);
    // A shut chapter has no stars to count; its lock says what it needs there instead.
    if (Engine::GameObject* row = text->gameObject().parent()) row->SetActive(!locked);
  }
  if (Engine::Text* text = tmpTitle.Get()) text->text = chapterData != nullptr ? DesignText(chapterData->title) : "";
  // Written only for a locked chapter, which also guarantees that chapterData is not null here.
  if (Engine::Text* text = textRequireStarts.Get(); text != nullptr && locked)
    text->text = "You need get " + std::to_string(chapterData->requireStarToUnlock) + " stars to unlock this chapter.";
  if (Engine::Image* banner = imgBanner.Get(); banner != nullptr && chapterData != nullptr) {
    banner->sprite = chapterData->iconBgChapter;
    const bool light = IsLightBanner(banner->sprite);
    if (Engine::Text* text = tmpTitle.Get()) text->color = light ? kTitleOnLight : kTitleOnDark;
    if (Engine::Text* text = tmpTotalStar.Get()) text->color = light ? kStarsOnLight : kStarsOnDark;
  }
  return locked;
}

// --- CampaignChapterBanners ----------------------------------------------------------------------

void CampaignChapterBanners::Init(std::function<void(bool)> handler) {
  // The handler must be stored before Show, which calls it at once; otherwise the first chapter
  // would never reach the popup. The arrows come last because they read the selection Show has
  // just made.
  actionChangeChapter = std::move(handler);
  Show(DynamicValue::SelectedChapterLevel());
  UpdateArrows();
}

void CampaignChapterBanners::Show(int32_t chapterLevel) {
  // Without a banner element the chapter counts as open and the selection stays as it was, since
  // only the element writes it. The handler still runs.
  ElementCampaignChapter* banner = elementCampaignChapter.Get();
  const bool locked = banner != nullptr && banner->Init(chapterLevel);
  if (actionChangeChapter) actionChangeChapter(locked);
}

void CampaignChapterBanners::OnClickNext() {
  // EndChapter is itself a valid chapter: with an end of 5, a click on 4 shows 5, and a click on 5
  // changes nothing. Locks are not checked here, so a locked chapter can be shown.
  const int32_t level = DynamicValue::SelectedChapterLevel() + 1;
  if (level <= Range().EndChapter) Show(level);
  UpdateArrows();
}

void CampaignChapterBanners::OnClickPrev() {
  const int32_t level = DynamicValue::SelectedChapterLevel() - 1;
  if (level >= Range().StartChapter) Show(level);
  UpdateArrows();
}

// Applies the same star rule as the banner's Init but leaves the selection alone, so the arrows
// can ask about a chapter that is not on show. Keep the two in step, or the arrow and the banner
// will disagree.
bool CampaignChapterBanners::IsChapterLocked(int32_t chapterLevel) {
  const StaticData* catalogue = CampaignCatalogue();
  const CampaignDataManager* progress = CampaignProgress();
  const DataChap* chapter = catalogue != nullptr ? catalogue->campaignData.GetChapterData(chapterLevel) : nullptr;
  const int32_t total = progress != nullptr ? progress->GetTotalStar() : 0;
  return chapter != nullptr && total < chapter->requireStarToUnlock;
}

// Each arrow is hidden at its end of the range. With chapters 1 to 5, level 1 has no previous
// arrow; level 5 has no next arrow, and the lock test for a chapter 6 is skipped.
void CampaignChapterBanners::UpdateArrows() {
  const int32_t level = DynamicValue::SelectedChapterLevel();
  if (Engine::Button* next = btnNext.Get()) {
    next->gameObject().SetActive(level < Range().EndChapter);
    // Still pressable, so the player can read what the next chapter asks for, but it looks shut.
    const bool locked = level < Range().EndChapter && IsChapterLocked(level + 1);
    if (auto* image = next->gameObject().GetComponent<Engine::Image>())
      image->color = locked ? kArrowLocked : Engine::Color::White();
    if (Engine::GameObject* lock = goNextLock.Get()) lock->SetActive(locked);
  }
  if (Engine::Button* prev = btnPrev.Get()) prev->gameObject().SetActive(Range().StartChapter < level);
}

// --- CampaignPopup -------------------------------------------------------------------------------

void CampaignPopup::Open() {
  BasePopup::Open();
  // Init calls this handler before it returns, so the details panel is already set when the badge
  // is filled below. The handler holds a bare pointer to the popup, which must therefore outlive
  // the banners' use of it.
  if (CampaignChapterBanners* banners = campaignChapterBanners.Get())
    banners->Init([this](bool isLock) { OnChangeChapter(isLock); });
  if (Engine::GameObject* badge = totalStars.Get()) badge->SetActive(true);
  if (Engine::Text* text = textTotalStars.Get()) {
    const CampaignDataManager* progress = CampaignProgress();
    text->text = std::to_string(progress != nullptr ? progress->GetTotalStar() : 0);
  }
  if (MainLobby* lobby = MainLobby::Instance.Get()) lobby->ActiveTotalStars();
}

// Takes back the star displays Open switched on and also hides the boss stats. The selected
// chapter is left alone, so the next Open starts from it unless it was changed elsewhere.
void CampaignPopup::Close() {
  BasePopup::Close();
  if (Engine::GameObject* stats = bossInfoStats.Get()) stats->SetActive(false);
  if (Engine::GameObject* badge = totalStars.Get()) badge->SetActive(false);
  if (MainLobby* lobby = MainLobby::Instance.Get()) lobby->OffTotalStars();
}

void CampaignPopup::OnChangeChapter(bool isLock) {
  DebugCustom::Log("Load Data");
  // The panel is switched before the event is posted. The event goes out for a locked chapter too,
  // so a listener cannot take it to mean that the chapter is open.
  if (ChapterDetailsPanel* panel = chapterDetailPanel.Get()) panel->gameObject().SetActive(!isLock);
  EventDispatcherExtension::PostEvent(*this, EventID::CHANGE_CHAPTER);
}

}  // namespace Vexlar
