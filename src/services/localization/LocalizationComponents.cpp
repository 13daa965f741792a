/*
 * Keeps texts, images and language buttons in step with the current language. A localized
 * component listens to Localization while enabled, and a language change, an enable or a new key
 * all end in OnChangeLanguage, which looks the content up and writes it to the target. Buttons and
 * selectors go the other way: a click calls SetLanguage, whose listeners then refresh what is
 * registered. The free functions at the end attach a component to a text, reuse it when the text
 * is keyed again, or silence it.
 */
#include "services/localization/LocalizationComponents.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/DebugCustom.h"
#include "services/localization/Localization.h"

namespace Vexlar {

void LocalizationComponent::SetKey(std::string value) {
  key = std::move(value);
  UpdateLangage();
}

std::string LocalizationComponent::GetContentOfKey() const { return Localization::GetContentOfKey(key, true); }

void LocalizationComponent::UpdateLangage() { OnChangeLanguage(Localization::GetCurrentLanguage()); }

void LocalizationComponent::OnEnable() {
  if (listener_ == 0) {
    // The listener holds a Ref and asks it on each call, so one that outlasts the component does
    // nothing.
    Engine::Ref<LocalizationComponent> self(this);
    listener_ = Localization::AddOnLanguageChange([self](const std::string& lang) {
      if (LocalizationComponent* c = self.Get()) c->OnChangeLanguage(lang);
    });
  }
  // Changes made while disabled were not heard, so the content is brought up to date here.
  UpdateLangage();
}

void LocalizationComponent::OnDisable() {
  if (listener_ != 0) Localization::RemoveOnLanguageChange(listener_);
  listener_ = 0;
}

namespace {

Engine::Text* TargetText(Engine::Ref<Engine::Text>& target, const Engine::Component& owner) {
  if (target.Get() == nullptr) target = owner.gameObject().GetComponent<Engine::Text>();
  return target.Get();
}

}  // namespace

void LocalizationText::OnChangeLanguage(const std::string& /*lang*/) {
  std::string text = RegexEscape ? GetContentOfKey() : Localization::GetContentOfKey(key, false);
  // A key without text leaves the label as it stands; LocalizeFormat and Unlocalize rely on this.
  if (text.empty()) return;
  // The arguments are asked for again at each refresh, so a language change shows the values of
  // that moment.
  if (formatArgs) text = DebugCustom::FormatTexts(text, formatArgs());
  if (Engine::Text* t = TargetText(target, *this)) t->text = text;
  if (OnChangeLanguageCallBack) OnChangeLanguageCallBack(text);
}

void PortalLocalizationText::OnChangeLanguage(const std::string& /*lang*/) {
  std::string text = LanguageHandler::Translate(key, nullptr);
  if (text.empty()) return;
  if (Engine::Text* t = TargetText(target, *this)) t->text = text;
}

void LocalizationImageSpriteBuiltIn::OnChangeLanguage(const std::string& /*lang*/) {
  int index = Localization::GetCurrentLanguageIndex();
  // Sprites are matched by position, so `images` must follow the order of the table's languages; a
  // language past its end keeps the sprite already shown.
  if (index < 0 || index >= static_cast<int>(images.size())) return;
  if (target.Get() == nullptr) target = gameObject().GetComponent<Engine::Image>();
  if (Engine::Image* image = target.Get()) image->sprite = images[static_cast<size_t>(index)];
}

std::vector<LocalizationImage::LanguageImages>& LocalizationImage::images() {
  static std::vector<LanguageImages> table;
  return table;
}

void LocalizationImage::SetKey(int index) {
  imageIndex = index;
  UpdateLangage();
}

void LocalizationImage::OnChangeLanguage(const std::string& /*lang*/) {
  int language = Localization::GetCurrentLanguageIndex();
  const std::vector<LanguageImages>& table = images();
  if (language < 0 || language >= static_cast<int>(table.size())) return;
  const std::vector<std::string>& sprites = table[static_cast<size_t>(language)].sprites;
  if (imageIndex < 0 || imageIndex >= static_cast<int>(sprites.size())) return;
  if (target.Get() == nullptr) target = gameObject().GetComponent<Engine::Image>();
  if (Engine::Image* image = target.Get()) image->sprite = sprites[static_cast<size_t>(imageIndex)];
}

LocalizationText& LocalizationTextExtension::AddLocalizationComponent(Engine::Text& text, const std::string& key) {
  Engine::GameObject& object = text.gameObject();
  // Takes whichever LocalizationText the object has and points it at this text, whereas Localize
  // looks for one already aimed at it.
  LocalizationText* component = object.GetComponent<LocalizationText>();
  if (component == nullptr) component = &object.AddComponent<LocalizationText>();
  component->target = &text;
  component->SetKey(key);
  return *component;
}

void LanguageChanger::Start() {
  if (hooked_) return;
  if (auto* button = gameObject().GetComponent<Engine::Button>()) {
    hooked_ = true;
    Engine::Ref<LanguageChanger> self(this);
    button->onClick.Add(*this, [self] {
      if (LanguageChanger* c = self.Get()) c->OnClick();
    });
  }
}

void LanguageChanger::OnClick() {
  int count = static_cast<int>(Localization::GetLanguageList().size());
  if (count == 0) return;
  int current = Localization::GetCurrentLanguageIndex();
  int step = changeType == ChangeType::Increase ? 1 : -1;
  // Adding count before the second remainder wraps a step below zero: with 3 languages and current
  // 0, stepping back gives -1 % 3 = -1, then (-1 + 3) % 3 = 2. Stepping forward from 2 gives 3 % 3
  // = 0.
  Localization::SetLanguage(((current + step) % count + count) % count);
}

void LanguageSelector::Setup(const std::string& code, int languageIndex, const std::string& keyTranslateLabel) {
  language = code;
  index = languageIndex;
  if (auto* label = gameObject().GetComponentInChildren<Engine::Text>(true)) {
    label->text = code;
    // The code is already in the label, so it stays visible when this key has no text.
    if (!keyTranslateLabel.empty()) LocalizationTextExtension::AddLocalizationComponent(*label, keyTranslateLabel);
  }
  if (!hooked_) {
    if (auto* button = gameObject().GetComponent<Engine::Button>()) {
      hooked_ = true;
      Engine::Ref<LanguageSelector> self(this);
      button->onClick.Add(*this, [self] {
        if (LanguageSelector* s = self.Get()) s->OnClick();
      });
    }
  }
  // A selector set up while inactive registers later, in OnEnable; the zero check keeps a repeated
  // Setup from adding a second listener.
  if (listener_ == 0 && IsActiveAndEnabled()) {
    Engine::Ref<LanguageSelector> self(this);
    listener_ = Localization::AddOnLanguageChange([self](const std::string&) {
      if (LanguageSelector* s = self.Get()) s->UpdateState();
    });
  }
  UpdateState();
}

// Compares with the stored choice, not the current index. Select stores the code before it tells
// listeners, so UpdateState finds the new choice there.
bool LanguageSelector::IsSelected() const { return index >= 0 && Localization::GetSavedLanguage() == index; }

void LanguageSelector::UpdateState() {
  bool selected = IsSelected();
  if (Engine::Image* i = image.Get()) {
    i->color = selected ? activeColor : inactiveColor;
    const std::string& sprite = selected ? activeSprite : inactiveSprite;
    if (!sprite.empty()) i->sprite = sprite;
  }
  if (onSelectedState) onSelectedState(selected);
}

void LanguageSelector::OnClick() {
  Localization::SetLanguage(index);
  if (onPressed) onPressed();
}

void LanguageSelector::OnEnable() {
  if (isNotFromLanguagePanel) {
    Setup(language, index, labelKey);
    return;
  }
  if (listener_ == 0 && index >= 0) {
    Engine::Ref<LanguageSelector> self(this);
    listener_ = Localization::AddOnLanguageChange([self](const std::string&) {
      if (LanguageSelector* s = self.Get()) s->UpdateState();
    });
    UpdateState();
  }
}

void LanguageSelector::OnDisable() {
  if (listener_ != 0) Localization::RemoveOnLanguageChange(listener_);
  listener_ = 0;
}

void LanguagePanel::Show() {
  // Shown before filling, because Setup registers a listener only on an active selector. Without a
  // container or maker the panel still opens with what it holds.
  gameObject().SetActive(true);
  Engine::GameObject* list = container.Get();
  if (list == nullptr || !makeSelector) return;
  Engine::GameObject::DestroyChildren(*list);
  const std::vector<std::string> languages = Localization::GetLanguageList();
  for (size_t i = 0; i < languages.size(); ++i) {
    // A missing label key leaves the code as the label.
    const std::string key = i < languageTranlateKey.size() ? languageTranlateKey[i] : std::string();
    makeSelector(*list, static_cast<int>(i)).Setup(languages[i], static_cast<int>(i), key);
  }
}

void LanguagePanel::Hide() { gameObject().SetActive(false); }

namespace {

LocalizationText* LocalizationOf(Engine::Text& text) {
  for (const auto& c : text.gameObject().components()) {
    auto* localized = dynamic_cast<LocalizationText*>(c.get());
    // An object may carry several of these components for different texts, so the target must
    // match too, not just the type.
    if (localized != nullptr && localized->target.Get() == &text) return localized;
  }
  return nullptr;
}

// The text's own component, made on first use, so a text re-keyed later has one listener only.
LocalizationText& LocalizationFor(Engine::Text& text) {
  if (LocalizationText* localized = LocalizationOf(text)) return *localized;
  auto& made = text.gameObject().AddComponent<LocalizationText>();
  // If adding the component enables it at once, its key is still empty, so that first refresh
  // writes nothing.
  made.target = &text;
  return made;
}

}  // namespace

LocalizationText& Localize(Engine::Text& text, std::string key) {
  LocalizationText& localized = LocalizationFor(text);
  localized.SetKey(std::move(key));
  return localized;
}

LocalizationText& LocalizeFormat(Engine::Text& text, std::string key, std::string_view authored,
                                 std::vector<std::string> args) {
  return LocalizeFormat(text, std::move(key), authored, [values = std::move(args)] { return values; });
}

LocalizationText& LocalizeFormat(Engine::Text& text, std::string key, std::string_view authored,
                                 std::function<std::vector<std::string>()> args) {
  // Written first so the authored wording stays when the key has no text. It also calls `args`
  // before the move below gives it away.
  text.text = DebugCustom::FormatTexts(authored, args ? args() : std::vector<std::string>{});
  LocalizationText& localized = LocalizationFor(text);
  localized.formatArgs = std::move(args);
  localized.SetKey(std::move(key));
  return localized;
}

void Unlocalize(Engine::Text& text, std::string value) {
  // An empty key answers nothing, so the component leaves the text alone from now on.
  if (LocalizationText* localized = LocalizationOf(text)) {
    // The component itself stays attached, so a later Localize finds and reuses it.
    localized->key.clear();
    localized->formatArgs = nullptr;
  }
  text.text = std::move(value);
}

}  // namespace Vexlar
