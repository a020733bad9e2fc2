/*
 * Checks texts that fill themselves from the language files when their node becomes visible. A
 * small JSON layout is parsed and instantiated under the engine's screen root; a text with a key
 * gets a LanguageText, which replaces the layout's words on waking. Text set from code takes
 * precedence over that and is carried along by Clone.
 */
#include <gtest/gtest.h>

#include "core/FontHelper.h"
#include "core/LanguageText.h"
#include "platform/Engine.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "shell/ShellComponents.h"
#include "shell/ShellWorld.h"

namespace {

class SelfFillingText : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    WriteAsset("LocalizationConfig.json", R"({"Default": "English"})");
    WriteAsset("Localization/English/UI.json", R"({"UI.OK": "OK", "Room.BetInfo": "Bets {0} - {1}"})");
    // The component types must be registered before a layout that uses them is built. The layout
    // cache is shared between tests, so it is cleared here and again in TearDown.
    RegisterShellComponents();
    eng::Layout::ClearCache();
  }
  void TearDown() override {
    eng::Layout::ClearCache();
    ShellWorld::TearDown();
  }
  eng::Node* Build(const std::string& text) {
    // A layout that does not parse gives null, which only the first test checks for.
    auto layout = eng::Layout::Parse("Test", text);
    return layout ? layout->Instantiate(engine_.ScreenRoot()) : nullptr;
  }
  static eng::Text* TextOf(eng::Node* n) { return n->GetComponent<eng::Text>(); }

  // Being a member, the engine and its nodes are destroyed only after TearDown has finished.
  eng::Engine engine_;
};

TEST_F(SelfFillingText, FillsWhenVisibleAndKeepsTheLayoutTextWhenMissing) {
  // The three nodes cover a hidden text, a key missing from the file, and a key without a file
  // name. The last one keeps its layout words even though UI.OK exists.
  eng::Node* root = Build(R"({"children": [
      {"name": "Ok", "active": false, "text": {"text": "layout", "file": "UI", "key": "UI.OK"}},
      {"name": "Missing", "text": {"text": "layout", "file": "UI", "key": "No.Such"}},
      {"name": "NoFile", "text": {"text": "layout", "key": "UI.OK"}}]})");
  ASSERT_NE(root, nullptr);
  eng::Node* ok = root->Find("Ok");
  ASSERT_NE(ok->GetComponent<LanguageText>(), nullptr);
  EXPECT_EQ(TextOf(ok)->GetText(), "layout");  // hidden: not filled yet
  ok->SetActive(true);
  EXPECT_EQ(TextOf(ok)->GetText(), "OK");
  EXPECT_EQ(TextOf(root->Find("Missing"))->GetText(), "layout");
  EXPECT_TRUE(log_.Contains("Localization Key Not Found : No.Such"));
  EXPECT_EQ(TextOf(root->Find("NoFile"))->GetText(), "layout");
}

TEST_F(SelfFillingText, CodeSetTextIsNotRefilledAndSurvivesCloning) {
  eng::Node* root = Build(R"({"children": [
      {"name": "Desc", "text": {"text": "", "file": "UI", "key": "UI.OK"}}]})");
  eng::Node* desc = root->Find("Desc");
  auto* lt = desc->GetComponent<LanguageText>();
  EXPECT_EQ(lt->SetText("UI", "Room.BetInfo", {"10", "1K"}), "Bets 10 - 1K");
  EXPECT_TRUE(lt->issetText);
  EXPECT_EQ(lt->Key, "Room.BetInfo");
  EXPECT_EQ(lt->param, (std::vector<std::string>{"10", "1K"}));
  // Hiding and showing again is what would trigger a refill; issetText prevents it.
  desc->SetActive(false);
  desc->SetActive(true);
  EXPECT_EQ(TextOf(desc)->GetText(), "Bets 10 - 1K");
  EXPECT_EQ(lt->SetText("UI", "No.Such"), "Bets 10 - 1K");  // a missing text keeps the current one

  eng::Node* copy = desc->Clone(root);
  auto* copied = copy->GetComponent<LanguageText>();
  ASSERT_NE(copied, nullptr);
  // The flag has to be copied along with the text, or the clone could be refilled from its key.
  EXPECT_TRUE(copied->issetText);
  EXPECT_EQ(TextOf(copy)->GetText(), "Bets 10 - 1K");
}

TEST_F(SelfFillingText, CloneOfAHiddenTemplateFillsWhenShown) {
  eng::Node* root = Build(R"({"children": [
      {"name": "Temp", "active": false, "children": [
        {"name": "Label", "text": {"text": "layout", "file": "UI", "key": "UI.OK"}}]}]})");
  eng::Node* card = root->Find("Temp")->Clone(root);
  eng::Node* label = card->Find("Label");
  ASSERT_NE(label->GetComponent<LanguageText>(), nullptr);
  // The label itself is active, but its cloned parent is still hidden, so it has not woken yet.
  // Showing the card is what fills it.
  EXPECT_EQ(TextOf(label)->GetText(), "layout");
  card->SetActive(true);
  EXPECT_EQ(TextOf(label)->GetText(), "OK");
}

TEST_F(SelfFillingText, FontHelperPutsTheDefaultFace) {
  eng::Node* root = Build(R"({"children": [{"name": "Label", "active": false, "text": {"text": "x"},
      "components": [{"type": "FontHelper"}]}]})");
  eng::Node* label = root->Find("Label");
  // Set while the node is hidden, so the component finds a foreign font when it wakes and has to
  // replace it.
  TextOf(label)->Font = "SomethingElse";
  label->SetActive(true);  // wakes here
  EXPECT_EQ(TextOf(label)->Font, FontHelper::DefaultFont);
}

}  // namespace
