/*
 * Exercises the localization service and the UI components that show its texts. Most tests build a
 * LocalizationFixture, which brings up a runtime, may store a language choice, loads a CSV table
 * and records language changes; the static Localization calls then act on that runtime. The
 * component tests add game objects on top and check that labels, images and selector rows follow a
 * change of language. The last test looks up design texts from the real assets.
 */
#include "services/localization/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/DesignText.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Log.h"
#include "services/localization/LocalizationComponents.h"
#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

using Strings = std::vector<std::string>;

// The rows differ on purpose: "quoted" needs CSV quoting, "lines" holds an escape as a backslash
// and a letter, "bad" holds one that cannot be resolved, "only_vn" has an empty en cell, and
// "greet" has placeholders, one of them twice in vn.
const char* const kTable =
    "key,vn,en\n"
    "hello,Xin chao,Hello\n"
    "quoted,\"a, \"\"b\"\"\",\"c\"\n"
    "lines,dong\\nhai,line\\ntwo\n"
    "bad,sai\\q,bad\\q\n"
    "only_vn,Chi co,\n"
    "greet,Chao {name} {name},Hi {name} of {place}\n";

// A runtime whose localization holds `table`, with a record of every language change.
struct LocalizationFixture {
  // The order matters. The stored code has to be there before the table is loaded, because loading
  // picks the language from it, and the listener comes last, so changes holds only what happens
  // after loading.
  explicit LocalizationFixture(const std::string& table = kTable, const std::string& stored = "") {
    if (!stored.empty()) runtime.store().SetString(Localization::languagePref, stored);
    Localization::SetLanguageFile(table);
    Localization::AddOnLanguageChange([this](const std::string& lang) { changes.push_back(lang); });
  }
  // The default "(none)" lets a test tell that nothing was stored.
  std::string Stored() { return runtime.store().GetString(Localization::languagePref, "(none)"); }

  Engine::Runtime runtime;
  Strings changes;
};

TEST(Localization, AnswersTheCurrentLanguageAndFollowsAChange) {
  LocalizationFixture f;
  EXPECT_EQ(Localization::GetLanguageList(), (Strings{"vn", "en"}));
  EXPECT_EQ(Localization::GetCurrentLanguage(), "vn");
  EXPECT_EQ(Localization::GetContentOfKey("hello"), "Xin chao");
  EXPECT_EQ(Localization::GetContentOfKey("quoted"), "a, \"b\"");

  EXPECT_TRUE(Localization::SetLanguage(std::string("en")));
  EXPECT_EQ(Localization::GetContentOfKey("hello"), "Hello");
  EXPECT_EQ(Localization::GetCurrentLanguageIndex(), 1);
  EXPECT_EQ(f.changes, (Strings{"en"}));
  EXPECT_EQ(f.Stored(), "en");
  EXPECT_EQ(Localization::GetSavedLanguage(), 1);
}

TEST(Localization, LookupFormsAndTheirEmptyAnswers) {
  LocalizationFixture f;
  struct Case {
    const char* lang;
    const char* key;
    // Whether escapes are resolved: "lines" keeps its backslash and n when false and gets a real
    // line break when true.
    bool format;
    const char* text;
  };
  const Case cases[] = {
      {"vn", "lines", false, "dong\\nhai"},
      {"vn", "lines", true, "dong\nhai"},
      {"en", "lines", true, "line\ntwo"},
      {"vn", "bad", false, "sai\\q"},
      {"vn", "bad", true, ""},  // cannot be unescaped
      {"en", "only_vn", true, ""},
      {"vn", "", true, ""},
      {"vn", "missing", true, ""},
      {"fr", "hello", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.key + (c.format ? " formatted" : ""));
    EXPECT_EQ(Localization::GetContentOfKey(c.lang, c.key, c.format), c.text);
  }
  // Replacements in the list's order, every occurrence; an earlier value may be replaced again.
  EXPECT_EQ(Localization::GetContentOfKey("greet", {{"{name}", "An"}}), "Chao An An");
  Localization::SetLanguage(1);
  // The en text is "Hi {name} of {place}". The first pair makes it "Hi {place} of {place}", and
  // the second then fills both places with Hue.
  EXPECT_EQ(Localization::GetContentOfKey("greet", {{"{name}", "{place}"}, {"{place}", "Hue"}}), "Hi Hue of Hue");
  // The en text ends in \q, and with the q replaced it would end in \x. Neither can be resolved,
  // so the answer is empty.
  EXPECT_EQ(Localization::GetContentOfKey("bad", {{"q", "x"}}), "");
}

TEST(Localization, RepeatedKeysCodesAndExtraCellsKeepTheFirstAndAreLogged) {
  // Capturing starts before the fixture is made, so messages written while the table loads are
  // caught too.
  Engine::LogCapture log;
  // White space around codes and keys is trimmed, so " a " and "a" are one key and the second row
  // loses to the first. The fourth column repeats vn and is not listed as a language, and row b
  // has five cells under a header of four.
  LocalizationFixture f(
      "key, vn ,en,vn\n"
      " a ,first,A,later column\n"
      "a,second,B\n"
      "b,x,y,z,beyond\n");
  EXPECT_EQ(Localization::GetLanguageList(), (Strings{"vn", "en"}));
  EXPECT_EQ(Localization::GetContentOfKey("vn", "a", false), "first");
  EXPECT_EQ(Localization::GetContentOfKey("en", "a", false), "A");
  EXPECT_EQ(Localization::GetContentOfKey("vn", "b", false), "x");
  EXPECT_TRUE(log.Contains("key :a"));
  EXPECT_TRUE(log.Contains("key :b"));
}

TEST(Localization, AnAddedTableOverridesTextsByPosition) {
  LocalizationFixture f;
  // The added rows carry no header: their cells go to vn and en by position, as in the table
  // loaded first. "hello" is replaced, "new" is added and "quoted" stays as it was.
  Localization::AddLanguageFile("hello,Chao,Hi\nnew,Moi,New\n");
  EXPECT_EQ(Localization::GetContentOfKey("hello"), "Chao");
  EXPECT_EQ(Localization::GetContentOfKey("en", "new", false), "New");
  EXPECT_EQ(Localization::GetContentOfKey("en", "quoted", false), "c");
}

TEST(Localization, LanguageIndexRules) {
  struct Case {
    const char* name;
    int index;
    bool answer;
    int current;  // afterwards
    bool notified;
  };
  const Case cases[] = {
      {"negative", -1, false, 0, false},
      {"past the end", 2, false, 0, false},
      {"the current one", 0, true, 0, false},
      {"another", 1, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, so each starts at index 0 with nothing stored.
    LocalizationFixture f;
    EXPECT_EQ(Localization::SetLanguage(c.index), c.answer);
    EXPECT_EQ(Localization::GetCurrentLanguageIndex(), c.current);
    EXPECT_EQ(f.changes.size(), c.notified ? 1u : 0u);
    // Nothing is stored unless the language changed.
    EXPECT_EQ(f.Stored(), c.notified ? "en" : "(none)");
  }
  LocalizationFixture f;
  // Choosing by code follows the same rules as by index: an unknown code is refused, and the
  // current one is accepted without a notification.
  EXPECT_FALSE(Localization::SetLanguage(std::string("fr")));
  EXPECT_TRUE(Localization::SetLanguage(std::string("vn")));
  EXPECT_TRUE(f.changes.empty());
}

TEST(Localization, TheStoredChoiceAtLoading) {
  struct Case {
    const char* name;
    const char* table;
    const char* stored;
    // The index of the stored code, or of vn when nothing is stored. It is -1 when the table has
    // no such column, and then the first language becomes the current one: en in the third case,
    // vn in the fourth.
    int saved;
    const char* current;
  };
  const Case cases[] = {
      {"nothing stored means vn", "key,en,vn\nk,E,V\n", "", 1, "vn"},
      {"a stored code", "key,vn,en\nk,V,E\n", "en", 1, "en"},
      {"no vn column", "key,en,fr\nk,E,F\n", "", -1, "en"},
      {"a stored code the table lacks", "key,vn,en\nk,V,E\n", "de", -1, "vn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizationFixture f(c.table, c.stored);
    EXPECT_EQ(Localization::GetSavedLanguage(), c.saved);
    EXPECT_EQ(Localization::GetCurrentLanguage(), c.current);
  }
}

TEST(Localization, AnEmptyTableAnswersNothingAndRefusesEveryIndex) {
  LocalizationFixture f("");
  EXPECT_TRUE(Localization::GetLanguageList().empty());
  EXPECT_EQ(Localization::GetContentOfKey("hello", true), "");
  EXPECT_EQ(Localization::GetCurrentLanguage(), "");
  EXPECT_FALSE(Localization::SetLanguage(0));

  Engine::GameObject& object = Engine::GameObject::Create("Changer");
  object.AddComponent<Engine::Button>();
  auto& changer = object.AddComponent<LanguageChanger>();
  // With no languages there is no index to step to, so a click must leave the index at 0 and
  // notify nobody.
  changer.OnClick();
  EXPECT_EQ(Localization::GetCurrentLanguageIndex(), 0);
  EXPECT_TRUE(f.changes.empty());
}

TEST(Localization, AReloadWithFewerLanguagesFallsBackToTheFirst) {
  LocalizationFixture f("key,vn,en,fr\nk,V,E,F\n");
  // Index 2 is fr. The smaller table has only de, at index 0, so the old index would point past
  // its end.
  Localization::SetLanguage(2);
  Testing::TestFolder folder("vexlar-loc-reload");
  // The temporary stream closes at the end of this statement, so the row is on disk before
  // ReloadTranslate reads it.
  std::ofstream(folder.path() / "small.csv") << "key,de\nk,D\n";
  Localization::Instance().ReloadTranslate(folder.path() / "small.csv");
  EXPECT_EQ(Localization::GetCurrentLanguageIndex(), 0);
  EXPECT_EQ(Localization::GetContentOfKey("k"), "D");
}

TEST(Localization, TheDataFolderTableOverridesTheBuiltInOne) {
  Testing::TestFolder folder("vexlar-loc-override");
  std::ofstream(folder.path() / "language.csv") << "key,vn,en\nhello,Xin chao ban,Hello there\n";
  Engine::Runtime runtime;
  // Has to come before SetLanguageFile, since the folder's table is looked for when a table is
  // loaded.
  runtime.SetDataFolder(folder.path());
  Localization::SetLanguageFile(kTable);
  EXPECT_EQ(Localization::GetContentOfKey("hello"), "Xin chao ban");
  // The file replaces the built-in table as a whole and is not merged into it, so a key it lacks
  // has no text.
  EXPECT_EQ(Localization::GetContentOfKey("lines"), "");

  // Without the file the built-in table is read.
  std::filesystem::remove(folder.path() / "language.csv");
  Localization::SetLanguageFile(kTable);
  EXPECT_EQ(Localization::GetContentOfKey("hello"), "Xin chao");
}

TEST(Localization, NoRuntimeMeansNoInstanceAndEmptyAnswers) {
  Engine::LogCapture log;
  EXPECT_EQ(Localization::GetContentOfKey("hello", true), "");
  EXPECT_FALSE(Localization::SetLanguage(0));
  EXPECT_TRUE(log.Contains("Localization did not init"));
  // Here the fallback is the key itself, where GetContentOfKey gives an empty text.
  EXPECT_EQ(DesignText("hello"), "hello");
}

// --- Components --------------------------------------------------------------------------------------

struct TextOnScreen : LocalizationFixture {
  TextOnScreen() {
    Engine::GameObject& object = Engine::GameObject::Create("Label");
    text = &object.AddComponent<Engine::Text>("authored");
  }
  // Called again on the same label it gives back the component already there, with the new key,
  // and does not add a second one.
  LocalizationText& Localize(const std::string& key) {
    return LocalizationTextExtension::AddLocalizationComponent(*text, key);
  }
  Engine::Text* text = nullptr;
};

TEST(LocalizationComponents, ATextFollowsEveryChangeWhileEnabled) {
  TextOnScreen s;
  LocalizationText& component = s.Localize("hello");
  Strings seen;
  // Set only after the first text is shown, so the list begins with the change to "Hello".
  component.OnChangeLanguageCallBack = [&seen](const std::string& t) { seen.push_back(t); };
  EXPECT_EQ(s.text->text, "Xin chao");

  Localization::SetLanguage(1);
  EXPECT_EQ(s.text->text, "Hello");
  EXPECT_EQ(seen, (Strings{"Hello"}));

  // Disabled it stops listening; enabled again it catches up at once.
  component.SetEnabled(false);
  Localization::SetLanguage(0);
  EXPECT_EQ(s.text->text, "Hello");
  component.SetEnabled(true);
  EXPECT_EQ(s.text->text, "Xin chao");

  // Reusing the component, and a key with no text leaving what is shown.
  EXPECT_EQ(&s.Localize("only_vn"), &component);
  EXPECT_EQ(s.text->text, "Chi co");
  Localization::SetLanguage(1);
  EXPECT_EQ(s.text->text, "Chi co");
}

TEST(LocalizationComponents, TheTextFormatsOnlyWhenAskedButTheComponentLookupAlwaysDoes) {
  struct Case {
    const char* key;
    bool regexEscape;
    const char* shown;
  };
  const Case cases[] = {
      {"lines", true, "dong\nhai"},
      {"lines", false, "dong\\nhai"},
      {"bad", true, "authored"},
      {"bad", false, "sai\\q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.regexEscape ? " formatted" : " raw"));
    TextOnScreen s;
    auto& component = s.text->gameObject().AddComponent<LocalizationText>();
    // Set before SetKey, because SetKey is what writes the label.
    component.RegexEscape = c.regexEscape;
    component.SetKey(c.key);
    EXPECT_EQ(s.text->text, c.shown);
    // This lookup resolves escapes whatever RegexEscape says, so each key has one expected answer.
    // "bad" gives an empty text here even while the raw label shows sai\q.
    EXPECT_EQ(component.GetContentOfKey(), c.key == std::string("lines") ? "dong\nhai" : "");
  }
}

TEST(LocalizationComponents, ThePortalTextAsksTheReplaceableTranslator) {
  TextOnScreen s;
  auto& portal = s.text->gameObject().AddComponent<PortalLocalizationText>();
  portal.SetKey("portal_key");
  // Until a handler is set below, the translator answers with the key itself.
  EXPECT_EQ(s.text->text, "portal_key");

  // Puts brackets around the key, so the label shows which translator was asked.
  struct Upper : ILanguageHandler {
    std::string Translate(const std::string& key, const std::map<std::string, std::string>*) override {
      return "<" + key + ">";
    }
  };
  LanguageHandlerManager::SetHandler(std::make_shared<Upper>());
  // The label is refreshed by hand, as the language did not change and so gives no reason to ask
  // again.
  portal.UpdateLangage();
  // The handler is shared through the manager, so it is taken out before the check; a failing
  // check cannot leave it behind for later tests.
  LanguageHandlerManager::SetHandler(nullptr);
  EXPECT_EQ(s.text->text, "<portal_key>");
}

TEST(LocalizationComponents, TheChangerStepsAndWrapsAtBothEnds) {
  struct Case {
    int from;
    LanguageChanger::ChangeType type;
    int to;
  };
  const Case cases[] = {
      {0, LanguageChanger::ChangeType::Increase, 1},
      {2, LanguageChanger::ChangeType::Increase, 0},
      {0, LanguageChanger::ChangeType::Decrease, 2},
      {2, LanguageChanger::ChangeType::Decrease, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.type == LanguageChanger::ChangeType::Increase ? " up" : " down"));
    // Three languages are needed: with two, a step up and a step down would land on the same index
    // and the types could not be told apart.
    LocalizationFixture f("key,vn,en,fr\nk,V,E,F\n");
    Localization::SetLanguage(c.from);
    Engine::GameObject& object = Engine::GameObject::Create("Changer");
    auto& button = object.AddComponent<Engine::Button>();
    auto& changer = object.AddComponent<LanguageChanger>();
    changer.changeType = c.type;
    // No frame runs in this test, so Start is called by hand before the click.
    changer.Start();
    button.ClickInvoke();
    EXPECT_EQ(Localization::GetCurrentLanguageIndex(), c.to);
  }
}

TEST(LocalizationComponents, TheImagePerLanguageLeavesAMissingOneAlone) {
  LocalizationFixture f("key,vn,en,fr\nk,V,E,F\n");
  Engine::GameObject& object = Engine::GameObject::Create("Flag");
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = "authored";
  auto& component = object.AddComponent<LocalizationImageSpriteBuiltIn>();
  // Indexed by language. There are two sprites for three languages, so at index 2 there is none
  // and the image keeps "flag_en".
  component.images = {"flag_vn", "flag_en"};
  component.UpdateLangage();
  EXPECT_EQ(image.sprite, "flag_vn");
  Localization::SetLanguage(1);
  EXPECT_EQ(image.sprite, "flag_en");
  Localization::SetLanguage(2);
  EXPECT_EQ(image.sprite, "flag_en");
}

TEST(LocalizationComponents, TheSharedImageTableByLanguageAndIndex) {
  LocalizationFixture f("key,vn,en,fr\nk,V,E,F\n");
  // Rows go by language index and the entries in a row by the component's key: key 1 under vn is
  // "vn_1", while en has only entry 0.
  LocalizationImage::SetImage({{{"vn_0", "vn_1"}}, {{"en_0"}}});
  Engine::GameObject& object = Engine::GameObject::Create("Banner");
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = "authored";
  auto& component = object.AddComponent<LocalizationImage>();
  component.SetKey(1);
  EXPECT_EQ(image.sprite, "vn_1");
  Localization::SetLanguage(1);  // English has no second image
  EXPECT_EQ(image.sprite, "vn_1");
  component.SetKey(0);
  EXPECT_EQ(image.sprite, "en_0");
  Localization::SetLanguage(2);  // no row for the third language
  EXPECT_EQ(image.sprite, "en_0");
  // The table is static and would outlive this test, so it is emptied for those that follow.
  LocalizationImage::SetImage({});
}

// A selector row: a button with an image and a label.
LanguageSelector& MakeSelectorRow(Engine::GameObject& parent, const std::string& name) {
  Engine::GameObject& row = Engine::GameObject::Create(name, &parent);
  row.AddComponent<Engine::Button>();
  auto& selector = row.AddComponent<LanguageSelector>();
  selector.image = &row.AddComponent<Engine::Image>();
  selector.activeSprite = "on";
  selector.inactiveSprite = "off";
  Engine::GameObject::Create("Label", &row).AddComponent<Engine::Text>("");
  return selector;
}

TEST(LanguagePicking, ThePanelMakesOneSelectorPerLanguageAndPressingOneChoosesIt) {
  LocalizationFixture f;
  Localization::AddLanguageFile("lang_vn,Tieng Viet,Vietnamese\n");
  Engine::GameObject& panelObject = Engine::GameObject::Create("Panel");
  Engine::GameObject& container = Engine::GameObject::Create("List", &panelObject);
  auto& panel = panelObject.AddComponent<LanguagePanel>();
  panel.container = &container;
  panel.languageTranlateKey = {"lang_vn"};  // none for the second: it keeps its code
  Strings pressed;
  panel.makeSelector = [&pressed](Engine::GameObject& list, int index) -> LanguageSelector& {
    LanguageSelector& selector = MakeSelectorRow(list, "Row" + std::to_string(index));
    // The index is captured by value because the handler is called long after this function has
    // returned; the list belongs to the test and outlives the presses.
    selector.onPressed = [&pressed, index] { pressed.push_back(std::to_string(index)); };
    return selector;
  };
  panel.Show();
  panel.Show();  // shown again, the rows are made afresh, not added to

  // Rows are looked up by path on each call, since Show makes new ones and a kept reference could
  // belong to a row already replaced.
  auto label = [](const char* row) {
    return Engine::GameObject::Find(std::string("Panel/List/") + row + "/Label")->GetComponent<Engine::Text>()->text;
  };
  auto sprite = [](const char* row) {
    return Engine::GameObject::Find(std::string("Panel/List/") + row)->GetComponent<Engine::Image>()->sprite;
  };
  EXPECT_EQ(label("Row0"), "Tieng Viet");
  EXPECT_EQ(label("Row1"), "en");
  EXPECT_EQ(sprite("Row0"), "on");
  EXPECT_EQ(sprite("Row1"), "off");

  // One press has to change the language, call onPressed and repaint both rows, the one that lost
  // the choice as well as the pressed one.
  Engine::GameObject::Find("Panel/List/Row1")->GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_EQ(Localization::GetCurrentLanguage(), "en");
  EXPECT_EQ(pressed, (Strings{"1"}));
  EXPECT_EQ(sprite("Row0"), "off");
  EXPECT_EQ(sprite("Row1"), "on");
  EXPECT_EQ(label("Row0"), "Vietnamese");  // its label follows the language too

  panel.Hide();
  EXPECT_FALSE(panelObject.activeSelf());
}

TEST(LanguagePicking, ASelectorPlacedOnAScreenSetsItselfUpWhenEnabled) {
  LocalizationFixture f;
  Engine::GameObject& screen = Engine::GameObject::Create("Screen");
  // The screen stays inactive while the selector's fields are filled in, because it reads them
  // when it is enabled.
  screen.SetActive(false);
  LanguageSelector& selector = MakeSelectorRow(screen, "English");
  // There is no panel to set this row up, so the selector has to do it from the fields below.
  selector.isNotFromLanguagePanel = true;
  selector.language = "en";
  selector.index = 1;
  selector.labelKey = "hello";
  screen.SetActive(true);
  EXPECT_EQ(Engine::GameObject::Find("Screen/English/Label")->GetComponent<Engine::Text>()->text, "Xin chao");
  EXPECT_EQ(selector.image.Get()->sprite, "off");
  selector.OnClick();
  EXPECT_TRUE(selector.IsSelected());
  EXPECT_EQ(selector.image.Get()->sprite, "on");
  EXPECT_EQ(Engine::GameObject::Find("Screen/English/Label")->GetComponent<Engine::Text>()->text, "Hello");
}

// --- Design texts ------------------------------------------------------------------------------------

TEST(DesignTextLanguage, ShowsTheChosenLanguageThenEnglishThenTheKey) {
  Engine::Runtime runtime;
  runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  // No table was handed over by a SetLanguageFile call, so these texts come from the assets set
  // above.
  EXPECT_EQ(DesignText("btn_settings"), "Cài đặt");
  EXPECT_EQ(DesignText("msg_no_video"), "Hiện chưa có video.\n Vui lòng thử lại sau.");
  EXPECT_EQ(DesignText("no_such_key"), "no_such_key");
  ASSERT_TRUE(Localization::SetLanguage(std::string("en")));
  EXPECT_EQ(DesignText("btn_settings"), "Settings");

  Localization::SetLanguageFile("key,vn,en\nbtn_settings,,Settings!\n");
  // The choice of en was stored and holds across the reload, so vn is chosen again. Its cell for
  // this key is empty, which is what brings up the English text.
  Localization::SetLanguage(0);
  EXPECT_EQ(DesignText("btn_settings"), "Settings!");
}

}  // namespace
}  // namespace Vexlar
