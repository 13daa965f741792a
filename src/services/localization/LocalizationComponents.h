#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/HandlerManager.h"

namespace Engine {
class Text;
class Image;
class Button;
}  // namespace Engine

namespace Vexlar {

// The base of the components that show something per language: while enabled it listens for
// language changes and re-applies its key; it applies it at once when enabled.
class LocalizationComponent : public Engine::Component {
 public:
  std::string key;

  const std::string& GetKey() const { return key; }
  void SetKey(std::string value);
  // The formatted text of the key in the current language ("" when there is none).
  std::string GetContentOfKey() const;
  void UpdateLangage();
  virtual void OnChangeLanguage(const std::string& lang) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

// Puts the key's text on a text element (its own object's when no target is set). An empty answer
// leaves the text it was authored with.
class LocalizationText : public LocalizationComponent {
 public:
  Engine::Ref<Engine::Text> target;
  bool RegexEscape = true;
  std::function<void(const std::string&)> OnChangeLanguageCallBack;
  // Asked for the values of the text's {0}, {1}, ... each time it is applied, so a composed text
  // ("Stage 1-2", a design name in a phrase) follows the language as a plain one does.
  std::function<std::vector<std::string>()> formatArgs;

  void OnChangeLanguage(const std::string& lang) override;
};

// Makes `text` show `key` in the player's language, and follow every change of language. A text
// keyed again keeps its one component with the new key.
LocalizationText& Localize(Engine::Text& text, std::string key);
// Makes `text` show the key's text with `args` in its {0}, {1}, ... and follow every change of
// language; `authored` (the same text in English) is shown where the table has no such key. Called
// again on the same text it reuses its component: new values or a new key. The second form asks
// `args` again on each change (values that are texts of the language themselves).
LocalizationText& LocalizeFormat(Engine::Text& text, std::string key, std::string_view authored,
                                 std::vector<std::string> args = {});
LocalizationText& LocalizeFormat(Engine::Text& text, std::string key, std::string_view authored,
                                 std::function<std::vector<std::string>()> args);
// Gives `text` a value no language changes (a message in place of a localized caption): its
// localization, if any, stops applying.
void Unlocalize(Engine::Text& text, std::string value);

// The replaceable translator for texts whose keys belong to the portal.
class ILanguageHandler {
 public:
  virtual ~ILanguageHandler() = default;
  virtual std::string Translate(const std::string& key, const std::map<std::string, std::string>* dicTranslate) = 0;
};

// Answers the key itself.
class DefaultLanguageHandler : public ILanguageHandler {
 public:
  std::string Translate(const std::string& key, const std::map<std::string, std::string>*) override { return key; }
};

class LanguageHandlerManager
    : public HandlerManager<LanguageHandlerManager, ILanguageHandler, DefaultLanguageHandler> {};

struct LanguageHandler {
  static std::string Translate(const std::string& key, const std::map<std::string, std::string>* dicTranslate) {
    return LanguageHandlerManager::CurrentHandler().Translate(key, dicTranslate);
  }
};

// Like LocalizationText, but its text comes from the replaceable translator.
class PortalLocalizationText : public LocalizationComponent {
 public:
  Engine::Ref<Engine::Text> target;
  bool RegexEscape = true;

  void OnChangeLanguage(const std::string& lang) override;
};

// Shows one image per language (by index); a language without one leaves the image as it is. The
// engine's images have no natural size of their own, so nothing is resized.
class LocalizationImageSpriteBuiltIn : public LocalizationComponent {
 public:
  std::vector<std::string> images;
  Engine::Ref<Engine::Image> target;
  bool setNativeSizeWhenChange = true;

  void OnChangeLanguage(const std::string& lang) override;
};

// Shows `images[current language index].sprites[imageIndex]` from a table shared by every such
// image; a missing entry leaves the image unchanged.
class LocalizationImage : public LocalizationComponent {
 public:
  struct LanguageImages {
    std::vector<std::string> sprites;
  };
  Engine::Ref<Engine::Image> target;
  bool RegexEscape = true;
  int imageIndex = 0;

  void SetKey(int index);
  static void SetImage(std::vector<LanguageImages> table) { images() = std::move(table); }
  static std::vector<LanguageImages>& images();

  void OnChangeLanguage(const std::string& lang) override;
};

struct LocalizationTextExtension {
  // Gives `text` a LocalizationText (reusing one its object has), sets the key and applies it.
  static LocalizationText& AddLocalizationComponent(Engine::Text& text, const std::string& key);
};

// A button that moves the current language one step, wrapping at both ends. It finds the button on
// its own object when it starts.
class LanguageChanger : public Engine::Component {
 public:
  enum class ChangeType { Increase = 0, Decrease = 1 };
  ChangeType changeType = ChangeType::Increase;

  void Start() override;
  void OnClick();

 private:
  bool hooked_ = false;
};

// A button for one language: pressing it chooses that language. It is "selected" while the stored
// language is its own, shown by its image and colour.
class LanguageSelector : public Engine::Component {
 public:
  std::string language;
  int index = -1;
  Engine::Ref<Engine::Image> image;
  std::string activeSprite;
  std::string inactiveSprite;
  Engine::Color activeColor = Engine::Color::White();
  Engine::Color inactiveColor = {0.6f, 0.6f, 0.6f, 1};
  std::function<void(bool selected)> onSelectedState;
  std::function<void()> onPressed;
  // Placed directly on a screen: it sets itself up from its own fields when enabled.
  bool isNotFromLanguagePanel = false;
  std::string labelKey;

  void Setup(const std::string& code, int languageIndex, const std::string& keyTranslateLabel);
  bool IsSelected() const;
  void UpdateState();
  void OnClick();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
  bool hooked_ = false;
};

// A panel of one selector per language. The engine cannot copy an object, so `makeSelector` builds
// each selector under the container in place of a template to copy.
class LanguagePanel : public Engine::Component {
 public:
  std::function<LanguageSelector&(Engine::GameObject& container, int index)> makeSelector;
  Engine::Ref<Engine::GameObject> container;
  std::vector<std::string> languageTranlateKey;  // a label key per language

  void Show();
  void Hide();
};

}  // namespace Vexlar
