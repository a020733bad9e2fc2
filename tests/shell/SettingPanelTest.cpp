// The settings panel and the card-face page, driven through the pointer path
// as a player would: over the lobby, and over a live table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BackKeyManager.h"
#include "core/BuildSettings.h"
#include "core/LanguageService.h"
#include "data/AccessSettings.h"
#include "data/CoachSettings.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/Access.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollArea.h"
#include "platform/Text.h"
#include "shell/CardFacePanel.h"
#include "shell/HelpPanel.h"
#include "shell/LobbyWorld.h"
#include "shell/RulesPanel.h"
#include "shell/SettingPanel.h"
#include "table/NewGamePage.h"
#include "table/PokerCard.h"

namespace {

// A null button, a missing image and an image without a sprite all give an empty name, so a
// comparison fails with a message instead of crashing.
std::string SpriteOf(eng::Button* b) {
  auto* image = b ? b->GetNode()->GetComponent<eng::Image>() : nullptr;
  return image && image->GetSprite() ? image->GetSprite()->Name : "";
}
std::string SpriteOf(eng::Image* image) { return image && image->GetSprite() ? image->GetSprite()->Name : ""; }
// Card sprites come from more than one atlas, so the name alone does not show that the right
// artwork was loaded.
std::string AtlasOf(eng::Image* image) { return image && image->GetSprite() ? image->GetSprite()->Atlas : ""; }

// Keys in registration order, the panel opened last at the end; the back key goes to that one
// first.
std::vector<std::string> StackKeys() {
  std::vector<std::string> keys;
  for (const auto& d : BackKeyManager::Init()->Stack) keys.push_back(d.Key);
  return keys;
}

// The settings record as it is stored now; none before the first save.
std::optional<CommonSetting> Stored(HeadlessGame& game) {
  std::optional<std::string> text = game.Prefs().GetString(CommonSetting::StoreKey);
  // Nothing stored and an empty text are treated alike, as no record, and are not reported as a
  // failure.
  if (!text || text->empty()) return std::nullopt;
  // The record is kept as encrypted text, so it has to be decrypted before it can be parsed.
  std::optional<CommonSetting> record = SerializerHelper::Deserialize<CommonSetting>(Security::Decrypt(*text));
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(record.has_value()) << "the stored text does not read back";
  return record;
}

// Extends the lobby fixture with what the panel needs: opening it over the current screen, tapping
// rows that may be scrolled out of view, and setting up a live table. Presses take a button
// pointer rather than a name, since the panel and the table share some names.
class SettingPanelTest : public LobbyWorld {
 protected:
  void SetUp() override {
    LobbyWorld::SetUp();
    // Has to come after the base SetUp, which turns the echo off. Setting the environment variable
    // to any value brings the log back for a run.
    eng::Log::SetEcho(getenv("BJ_SETTING_LOG") != nullptr);
  }
  // The panel over the live screen, as the settings buttons open it.
  SettingPanel* OpenPanel() {
    // Opening a second time gives back the same panel, so tests may call this repeatedly and keep
    // the first pointer.
    SettingPanel* panel = SettingPanel::Open(Game().Engine().ScreenRoot());
    Game().Frames(1);
    return panel;
  }
  // Presses this very button (names repeat between the table and the panel),
  // scrolling the panel's list first when the row lies outside its view.
  bool Tap(eng::Button* b) {
    // Accepts null, so the result of a failed lookup can be passed straight in and shows up as a
    // failed tap.
    if (!b) return false;
    // A button may be blocked for reasons other than its position, such as a page lying over it.
    // Scrolling does not help then, and the press below returns false.
    if (!Game().Engine().CanPress(b)) ScrollIntoView(b->GetNode());
    if (!Game().Engine().PressButton(b)) return false;
    Game().Frames(1);
    return true;
  }
  void ScrollIntoView(eng::Node* n) {
    SettingPanel* panel = SettingPanel::Instance();
    // Buttons outside the list, such as the close button, are left alone, and so is everything
    // while no panel exists.
    if (!panel || !n->IsDescendantOf(panel->ScrollView.Get())) return;
    eng::Node* view = panel->ScrollView.Get();
    auto* scroll = view->GetComponent<eng::ScrollArea>();
    // Both centres are taken in canvas coordinates, so the difference between them is the distance
    // the content has to move.
    float view_y = view->LocalToCanvas().Apply(view->LocalRect().Center()).y;
    float row_y = n->LocalToCanvas().Apply(n->LocalRect().Center()).y;
    // The furthest the content can scroll. Content shorter than the view would give a negative
    // number, which becomes 0 and also keeps the range for clamp valid.
    float max_y = std::max(0.0f, scroll->Content()->Size().y - view->Size().y);
    // Canvas y grows upwards and the scroll position grows as the list moves up. With the view
    // centre at 0, a row at -500 and position 0 the target is 500; a row at -1300 with a maximum
    // of 1000 stops at 1000.
    float y = std::clamp(scroll->ContentPosition().y + (view_y - row_y), 0.0f, max_y);
    scroll->SetContentPosition({0, y});
    // Lets the moved content take effect before the caller tests and presses the button.
    Game().Frames(1);
  }
  // The face number stored in the settings is also the index in the page's list. The card-face
  // page must be open.
  eng::Button* CardFaceItem(int face) {
    return CardFacePanel::Instance()->CardFaceList[static_cast<size_t>(face)]->GetComponent<eng::Button>();
  }
  // Looks only below the given root, which tells apart buttons of the same name on the table and
  // the panel. Returns null when the node or its button component is missing.
  eng::Button* Named(eng::Node* root, const std::string& name) {
    eng::Node* n = root->FindDeep(name);
    return n ? n->GetComponent<eng::Button>() : nullptr;
  }

  // The table of room 0, between rounds, with a hand in which nobody has a blackjack.
  void OpenTable() {
    Open();
    CommonSetting* cs = CommonSetting::Instance();
    // A fixed starting point for the surrender test, which switches it on and off again from here.
    cs->Surrender = false;
    cs->HandDragGuide = true;  // the swipe guide would cover the table
    // Set before the screen is loaded, since the table takes its room from this record.
    GameData::Instance()->RoomId = 0;
    Game().Engine().LoadScreen("NewMain");
    Game().Frames(2);
    ASSERT_NE(NewGamePage::Instance(), nullptr);
    // The deal button becoming pressable is the sign that the table is ready between rounds; the
    // wait is bounded, so a table that never gets there fails the test.
    ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnDeal"); }, 5));
  }
  // Searches the table only, because the settings panel has a BtnSurrender as well.
  eng::Button* TableButton(const std::string& name) { return Named(NewGamePage::Instance()->GetNode(), name); }
};

TEST_F(SettingPanelTest, TogglesFlipTheirFieldAndSwitchSprite) {
  Open();
  SettingPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  CommonSetting* cs = CommonSetting::Instance();
  struct Row {
    const char* name;
    eng::Button* button;
    bool* field;
  };
  // Each row points at the live field of the settings record, so the checks see what the tap did
  // and not a copy.
  const Row rows[] = {{"Music", panel->BtnMusic, &cs->IsMusic},
                      {"Sound", panel->BtnSound, &cs->IsSound},
                      {"Insurance", panel->BtnInsurance, &cs->Insurance},
                      {"Surrender", panel->BtnSurrender, &cs->Surrender},
                      {"HandDrag", panel->BtnHandDrag, &cs->HandDrag},
                      {"Soft17", panel->BtnSoft, &cs->IsS17StandNeeed}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.button, nullptr);
    // The starting value is read rather than assumed, so the loop works whatever the defaults are.
    const bool before = *r.field;
    EXPECT_EQ(SpriteOf(r.button), before ? "btn_on" : "btn_off") << "Show draws the stored value";
    // Cleared for each row, so the check after the loop hears just the clicks of the last one,
    // when sound has been switched back on.
    Game().ClearSounds();
    ASSERT_TRUE(Tap(r.button));
    EXPECT_EQ(*r.field, !before);
    EXPECT_EQ(SpriteOf(r.button), !before ? "btn_on" : "btn_off");
    // The second tap tests the way back and restores the setting, which keeps the rows independent
    // of one another.
    ASSERT_TRUE(Tap(r.button));
    EXPECT_EQ(*r.field, before);
    EXPECT_EQ(SpriteOf(r.button), before ? "btn_on" : "btn_off");
  }
  // The click is heard (sound is on again after its row).
  EXPECT_NE(std::find(Game().Sounds().begin(), Game().Sounds().end(), "button_click"), Game().Sounds().end());
}

TEST_F(SettingPanelTest, MusicOffPausesAtOnceAndOnResumesLooped) {
  Open();
  auto& audio = Game().Platform().Audio();
  // Music has to be running first, or the pause below would prove nothing.
  ASSERT_TRUE(audio.IsMusicPlaying());
  SettingPanel* panel = OpenPanel();
  ASSERT_TRUE(Tap(panel->BtnMusic));
  EXPECT_FALSE(CommonSetting::Instance()->IsMusic);
  EXPECT_FALSE(audio.IsMusicPlaying());
  ASSERT_TRUE(Tap(panel->BtnMusic));
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Resuming must keep the loop flag, otherwise the lobby would fall silent at the end of the
  // clip.
  EXPECT_TRUE(audio.MusicLooping());
  EXPECT_EQ(audio.MusicClip(), "bg_lobby") << "the screen's own music resumes";
}

TEST_F(SettingPanelTest, TheDeckCountInForceIsHighlightedWhateverItIs) {
  Open();
  // Written before the panel opens, so the first check shows that opening reads the record.
  CommonSetting::Instance()->CardDeck = 1;  // an earlier choice
  const int32_t room_decks = GameData::Instance()->CardDeck;
  SettingPanel* panel = OpenPanel();
  // Always returns the five buttons together, in the order 1, 2, 4, 6, 8 decks, so a highlight
  // left on the old choice is noticed as well as a missing new one.
  auto sprites = [panel] {
    return std::vector<std::string>{SpriteOf(panel->BtnDeck1), SpriteOf(panel->BtnDeck2), SpriteOf(panel->BtnDeck4),
                                    SpriteOf(panel->BtnDeck6), SpriteOf(panel->BtnDeck8)};
  };
  // The buttons for 1 and 2 decks share one pair of sprites; 4, 6 and 8 form a joined strip with
  // its own left, middle and right pieces.
  const std::string s = "btn_deck_small", sb = "btn_deck_small_blue";
  EXPECT_EQ(sprites(), (std::vector<std::string>{sb, s, "btn_left_white", "btn_middle_white", "btn_right_white"}));

  struct Row {
    eng::Button* button;
    int32_t decks;
    std::vector<std::string> expected;
  };
  // No row repeats the choice before it, starting from 1 deck, so each tap has to move the
  // highlight. The last row returns to the initial choice.
  const Row rows[] = {
      {panel->BtnDeck6, 6, {s, s, "btn_left_white", "btn_middle_blue", "btn_right_white"}},
      {panel->BtnDeck4, 4, {s, s, "btn_left_blue", "btn_middle_white", "btn_right_white"}},
      {panel->BtnDeck8, 8, {s, s, "btn_left_white", "btn_middle_white", "btn_right_blue"}},
      {panel->BtnDeck2, 2, {s, sb, "btn_left_white", "btn_middle_white", "btn_right_white"}},
      {panel->BtnDeck1, 1, {sb, s, "btn_left_white", "btn_middle_white", "btn_right_white"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.decks);
    ASSERT_TRUE(Tap(r.button));
    EXPECT_EQ(CommonSetting::Instance()->CardDeck, r.decks);
    EXPECT_EQ(sprites(), r.expected);
  }
  // There are two deck counts: the player's choice in the settings and the one the current room
  // uses. The panel may change only the first.
  EXPECT_EQ(GameData::Instance()->CardDeck, room_decks) << "only entering a room copies the count";
}

TEST_F(SettingPanelTest, TheCoachRowsReadAndWriteTheirStoreKeys) {
  Open();
  // The choice is put directly into the store, past the panel, so the highlight checked below must
  // have been read from there.
  Game().Prefs().SetInt(CoachSettings::ModeKey, static_cast<int64_t>(HintMode::Always));  // an earlier choice
  Game().Prefs().SetInt(CoachSettings::NotesKey, 1);
  SettingPanel* panel = OpenPanel();
  CoachSettingRows& rows = panel->CoachRows;
  ASSERT_NE(rows.BtnHintOff, nullptr);
  // Reads the three hint buttons left to right; exactly one of them is expected to be blue at a
  // time.
  auto lit = [&rows] {
    return std::vector<std::string>{SpriteOf(rows.BtnHintOff), SpriteOf(rows.BtnHintOnRequest),
                                    SpriteOf(rows.BtnHintAlways)};
  };
  EXPECT_EQ(lit(), (std::vector<std::string>{"btn_left_white", "btn_middle_white", "btn_right_blue"}));
  EXPECT_EQ(SpriteOf(rows.BtnCoachNotes), "btn_on") << "Show draws the stored value";

  struct Row {
    eng::Button* button;
    HintMode mode;
    std::vector<std::string> expected;
  };
  const Row table[] = {
      {rows.BtnHintOff, HintMode::Off, {"btn_left_blue", "btn_middle_white", "btn_right_white"}},
      {rows.BtnHintOnRequest, HintMode::OnRequest, {"btn_left_white", "btn_middle_blue", "btn_right_white"}},
      {rows.BtnHintAlways, HintMode::Always, {"btn_left_white", "btn_middle_white", "btn_right_blue"}},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    ASSERT_TRUE(Tap(r.button));
    // The -1 is what comes back for a missing key, so a tap that stored nothing cannot pass as a
    // mode.
    EXPECT_EQ(Game().Prefs().GetInt(CoachSettings::ModeKey, -1), static_cast<int64_t>(r.mode));
    EXPECT_EQ(lit(), r.expected);
  }
  ASSERT_TRUE(Tap(rows.BtnCoachNotes));
  // Off is stored as 0 and the key is kept, rather than being removed.
  EXPECT_EQ(Game().Prefs().GetInt(CoachSettings::NotesKey, -1), 0);
  EXPECT_EQ(SpriteOf(rows.BtnCoachNotes), "btn_off");
  ASSERT_TRUE(Tap(rows.BtnCoachNotes));
  EXPECT_EQ(Game().Prefs().GetInt(CoachSettings::NotesKey, -1), 1);
  // Asks the settings class as well, to show that it reads the same key the row writes.
  EXPECT_TRUE(CoachSettings::PracticeNotes());
  // The rows sit in the list between the rules and the information rows.
  eng::Node* block = rows.BtnHintOff->GetNode()->Parent()->Parent();
  eng::Node* content = block->Parent();
  // Finds the next sibling by index, so a row placed between the coach block and the information
  // rows would fail here.
  EXPECT_EQ(content->Child(static_cast<size_t>(block->SiblingIndex() + 1))->Name(), "GapInfo");
}

TEST_F(SettingPanelTest, ShowWritesTheVersionLineAndTakesTheBackKey) {
  Open();
  SettingPanel* panel = OpenPanel();
  ASSERT_NE(panel->VersionText, nullptr);
  const std::string version = Game().Platform().Dev().AppVersion();
  // With an empty version the comparison below would accept a line that names no version at all.
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(panel->VersionText->GetText(), "Version " + version);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "SettingPanel"}));
  // The panel covers the screen below it.
  EXPECT_FALSE(Game().CanPress("BtnPlayNow"));
  Game().BackKey();
  // The panel is hidden, not destroyed, which is why the pointer may still be used.
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  EXPECT_TRUE(Game().CanPress("BtnPlayNow"));
  // Shown again: the same panel, registered once.
  EXPECT_EQ(OpenPanel(), panel);
  // Opened while already shown. A second registration would put its key on the stack twice, and
  // one back press would no longer release it.
  EXPECT_EQ(OpenPanel(), panel);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "SettingPanel"}));
}

TEST_F(SettingPanelTest, EachChangeAndClosingSaveTheSettingsRecord) {
  Open();
  SettingPanel* panel = OpenPanel();
  const bool insurance = CommonSetting::Instance()->Insurance;
  ASSERT_TRUE(Tap(panel->BtnDeck6));
  // Read while the panel is still open, so the record can only come from the tap and not from the
  // save on closing.
  std::optional<CommonSetting> after_tap = Stored(Game());
  ASSERT_TRUE(after_tap.has_value());
  EXPECT_EQ(after_tap->CardDeck, 6) << "a change is written at once";
  ASSERT_TRUE(Tap(panel->BtnInsurance));
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnClose")));
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(SettingPanel::Instance(), panel) << "closing only hides";
  std::optional<CommonSetting> stored = Stored(Game());
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->CardDeck, 6);
  // The first change must survive the second save, and the second must be there too: the whole
  // record is written each time.
  EXPECT_EQ(stored->Insurance, !insurance);
}

TEST_F(SettingPanelTest, BackKeyOnTheCardFacePageClosesOnlyThatPage) {
  Open();
  SettingPanel* panel = OpenPanel();
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnCardFace")));
  ASSERT_NE(CardFacePanel::Instance(), nullptr);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "SettingPanel", "CardFacePanel"}));
  // Asked of the engine directly, since Tap would first try to scroll the covered row into view.
  EXPECT_FALSE(Game().Engine().CanPress(panel->BtnMusic)) << "the page covers the settings";

  Game().BackKey();
  // The page is destroyed rather than hidden, so a frame is run before looking for what is left of
  // it.
  Game().Frames(1);
  EXPECT_EQ(CardFacePanel::Instance(), nullptr);
  // Checks the node tree too, because a cleared instance pointer alone would not show that the
  // nodes are gone.
  EXPECT_EQ(Game().Engine().ScreenRoot()->FindDeep(CardFacePanel::LayoutName), nullptr) << "the page is destroyed";
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "SettingPanel"}));

  // The page has left the stack, so the next press reaches the settings panel below it.
  Game().BackKey();
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
}

TEST_F(SettingPanelTest, ChosenFaceMovesTheMarkerAndReachesThePreviewOnClose) {
  Open();
  SettingPanel* panel = OpenPanel();
  // The preview and marker checks below assume the default face, number 1.
  ASSERT_EQ(CommonSetting::Instance()->CardFace, 1);
  EXPECT_EQ(SpriteOf(panel->ImageCardFace), "bigcard_spade13");
  EXPECT_EQ(AtlasOf(panel->ImageCardFace), "GameScreen");
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnCardFace")));
  CardFacePanel* page = CardFacePanel::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->CardFaceList.size(), 4u);

  // Each item shows the king of spades of its style; the four-colour one a card of each colour.
  const char* kings[] = {"card_spade13", "bigcard_spade13", "standard_spade13", "fresh_preview"};
  // The first two styles share an atlas, as do the last two, so the atlas and the sprite name are
  // both needed to tell the four apart.
  const char* atlases[] = {"GameScreen", "GameScreen", "StandardCard", "StandardCard"};
  for (size_t i = 0; i < 4; ++i) {
    auto* image = page->CardFaceList[i]->FindDeep("CardImage")->GetComponent<eng::Image>();
    EXPECT_EQ(SpriteOf(image), kings[i]) << i;
    EXPECT_EQ(AtlasOf(image), atlases[i]) << i;
  }
  // There is one marker, moved by giving it a new parent. It has to be a child of the chosen item
  // at local zero, or it would keep an offset from the old one. The page pointer is captured by
  // reference because the page is a new object when opened again.
  auto marker_on = [&page](int face) {
    eng::Node* marker = page->SelectImage.Get();
    return marker && marker->Parent() == page->CardFaceList[static_cast<size_t>(face)].Get() &&
           marker->LocalPosition() == eng::Vec3{0, 0, 0};
  };
  EXPECT_TRUE(marker_on(1));

  ASSERT_TRUE(Tap(CardFaceItem(2)));
  EXPECT_EQ(CommonSetting::Instance()->CardFace, 2);
  // The marker moves at the tap itself; the page does not have to be closed first.
  EXPECT_TRUE(marker_on(2));
  ASSERT_TRUE(Tap(Named(page->GetNode(), "BtnCardFaceClose")));
  Game().Frames(1);
  EXPECT_EQ(CardFacePanel::Instance(), nullptr);
  // The panel behind was never reopened, so closing the page must have redrawn its preview.
  EXPECT_EQ(SpriteOf(panel->ImageCardFace), "standard_spade13");
  EXPECT_EQ(AtlasOf(panel->ImageCardFace), "StandardCard");
  std::optional<CommonSetting> stored = Stored(Game());
  ASSERT_TRUE(stored.has_value()) << "the page saves when it closes";
  EXPECT_EQ(stored->CardFace, 2);

  // Opened again, the marker starts on the stored choice.
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnCardFace")));
  page = CardFacePanel::Instance();
  ASSERT_NE(page, nullptr);
  // This page was built after the first one was destroyed, so its marker position comes from the
  // setting.
  EXPECT_TRUE(marker_on(2));
}

TEST_F(SettingPanelTest, RulesAndHelpRowsOpenTheirPagesAboveTheSettings) {
  Open();
  SettingPanel* panel = OpenPanel();
  // Opened by the row in the panel, not by the lobby's button of the same name, which the panel
  // covers.
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnRules")));
  ASSERT_NE(RulesPanel::Instance(), nullptr);
  Game().BackKey();  // closes the rules page only
  Game().Frames(1);
  EXPECT_EQ(RulesPanel::Instance(), nullptr);
  EXPECT_TRUE(panel->IsShown());
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnHelp")));
  // The settings panel must still answer taps after the rules page has gone, as this second row
  // shows.
  EXPECT_NE(HelpPanel::Instance(), nullptr);
}

TEST_F(SettingPanelTest, SupportAndPrivacyOpenTheirLinks) {
  Open();
  SettingPanel* panel = OpenPanel();
  auto& urls = Game().Platform().Dev().OpenedUrls;
  // The list is a reference to the device's own, emptied so that the indexes below start with the
  // first tap.
  urls.clear();
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnSupport")));
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnPrivacy")));
  ASSERT_EQ(urls.size(), 2u);
  const std::string version = Game().Platform().Dev().AppVersion();
  // The subject carries the app version and the platform name so that support can see both. Its
  // spaces are written as %20, as a link requires.
  EXPECT_EQ(urls[0], "mailto:" + BuildSettings::Instance()->SupportEmail + "?subject=Brightfelt%20-%20Support%20" +
                         version + "-LinuxDesktopHeadless&body=");
  EXPECT_EQ(urls[1], BuildSettings::Instance()->PrivacyPolicyUrl);
  EXPECT_TRUE(panel->IsShown());
}

TEST_F(SettingPanelTest, LongScreenMovesTheTopBarsDownAndTheListWithThem) {
  struct Row {
    int height;
    eng::Vec2 top_bar;
    eng::Vec2 scroll_top;
  };
  // Height 1280 counts as normal and leaves the bar in place; 1560 counts as long, moving the bar
  // down by 70 and lowering the top of the list to match.
  for (const Row& r : {Row{1280, {0, 0}, {0, -50}}, Row{1560, {0, -70}, {0, SettingPanel::LongScreenScrollTop}}}) {
    SCOPED_TRACE(r.height);
    HeadlessGame::Config config;
    config.ScreenHeight = r.height;
    game_.reset();  // one world at a time
    Open(config);
    SettingPanel* panel = OpenPanel();
    EXPECT_EQ(panel->TopUi->AnchoredPosition(), r.top_bar);
    // OffsetMax is the upper edge of the list. It must move along with the bar, or the first rows
    // would end up behind it.
    EXPECT_EQ(panel->ScrollView->OffsetMax(), r.scroll_top);
    ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnCardFace")));
    EXPECT_EQ(CardFacePanel::Instance()->TopUi->AnchoredPosition(), r.top_bar);
    // The first row starts below the bar either way.
    eng::Node* music = panel->GetNode()->FindDeep("RowMusic");
    // The upper edge of the row, its rectangle's y plus its height, turned into canvas coordinates
    // so it can be compared with a node from another branch.
    float row_top = music->LocalToCanvas().Apply({0, music->LocalRect().y + music->LocalRect().h}).y;
    float bar_bottom = panel->TopUi->LocalToCanvas().Apply({0, panel->TopUi->LocalRect().y}).y;
    // Canvas y grows upwards, so a row lying below the bar has the smaller value; touching edges
    // are allowed.
    EXPECT_LE(row_top, bar_bottom);
  }
}

TEST_F(SettingPanelTest, SurrenderSwitchedOnBetweenRoundsWaitsForTheNextRound) {
  OpenTable();
  ASSERT_NE(GameData::Instance()->state, GameState::Playing);
  // The table stays open for the whole test, so this pointer remains valid across the round.
  eng::Button* table_surrender = TableButton("BtnSurrender");
  ASSERT_NE(table_surrender, nullptr);
  // Opened next to the table's own node, as its sibling, and not below it.
  SettingPanel* panel = SettingPanel::Open(NewGamePage::Instance()->GetNode()->Parent());
  Game().Frames(1);
  EXPECT_FALSE(Game().CanPress("BtnDeal")) << "the panel blocks the table";
  ASSERT_TRUE(Tap(panel->BtnSurrender));
  ASSERT_TRUE(CommonSetting::Instance()->Surrender);
  // The setting is on, yet the table button stays hidden because no hand is being played.
  EXPECT_FALSE(table_surrender->GetNode()->ActiveInHierarchy());
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnClose")));
  EXPECT_FALSE(table_surrender->GetNode()->ActiveInHierarchy());

  // No blackjack on either side and no ace up: the hand is played.
  NewGamePage::Instance()->StackShoeTop({{Suit::Club, 10}, {Suit::Heart, 9}, {Suit::Spade, 6}, {Suit::Diamond, 8}});
  ASSERT_TRUE(Game().Press("BtnDeal"));
  // Waits first for the state and then for the hit button, because the round may be running before
  // the table accepts a decision.
  ASSERT_TRUE(Game().RunUntil([] { return GameData::Instance()->state == GameState::Playing; }, 5));
  ASSERT_TRUE(Game().RunUntil([&] { return Game().Engine().CanPress(TableButton("BtnHit")); }, 5));
  // The change made before the deal takes effect with the new hand, without any further action.
  EXPECT_TRUE(table_surrender->GetNode()->ActiveInHierarchy());

  // Switched off during the round, the table hides it at once.
  SettingPanel::Open(NewGamePage::Instance()->GetNode()->Parent());
  Game().Frames(1);
  // The pointer from the first opening is still good, as closing only hid the panel and opening
  // showed the same one again.
  ASSERT_TRUE(Tap(panel->BtnSurrender));
  EXPECT_FALSE(CommonSetting::Instance()->Surrender);
  EXPECT_FALSE(table_surrender->GetNode()->ActiveInHierarchy());
}

TEST_F(SettingPanelTest, SoftSeventeenAndCardFaceReachTheOpenTable) {
  OpenTable();
  NewGamePage* page = NewGamePage::Instance();
  // False goes with a sign saying that the dealer stands on all 17s, and true with one saying that
  // he hits a soft 17. Read the field that way round, whatever its name suggests.
  ASSERT_FALSE(CommonSetting::Instance()->IsS17StandNeeed);
  ASSERT_NE(page->Soft17Image, nullptr);
  // The sign's words are text over its frame, in the player's language.
  auto words = [page] {
    return page->Soft17Image->GetNode()->Find("Soft17Text")->GetComponent<eng::Text>()->GetText();
  };
  // The sprite is just the frame and carries no words, so one image serves each language.
  EXPECT_EQ(SpriteOf(page->Soft17Image), "bg_soft17");
  EXPECT_EQ(words(), "DEALER STANDS ON ALL 17");
  SettingPanel* panel = SettingPanel::Open(page->GetNode()->Parent());
  Game().Frames(1);
  ASSERT_TRUE(Tap(panel->BtnSoft));
  EXPECT_EQ(words(), "DEALER HITS SOFT 17");
  LanguageService::Instance()->SetLanguage(LanguageInfo("German"));
  // The test asks for the redraw itself after changing the language; the sign is not relied on to
  // follow by itself.
  page->RefreshSoft17();
  EXPECT_EQ(words(), "DEALER ZIEHT BEI SOFT 17");
  // Puts the language back, so the rest of the test runs in English again.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));

  ASSERT_FALSE(page->washedCardsList.empty());
  auto face_of = [](PokerCard* card) {
    // Reaches the face image by position: first child, then its second child. Reordering the nodes
    // of a card would break this path.
    return card->GetNode()->Child(0)->Child(1)->GetComponent<eng::Image>();
  };
  PokerCard* card = page->washedCardsList.front();
  ASSERT_TRUE(Tap(Named(panel->GetNode(), "BtnCardFace")));
  ASSERT_TRUE(Tap(CardFaceItem(2)));
  // Re-skinned at once, before the page closes.
  eng::Image* face = face_of(card);
  EXPECT_EQ(AtlasOf(face), "StandardCard");
  // Only the start of the name is compared, because which card comes first in the list is not
  // fixed.
  EXPECT_EQ(SpriteOf(face).rfind("standard_", 0), 0u) << SpriteOf(face);
}

TEST_F(SettingPanelTest, SpeedAndComfortRowsStoreTheirOwnKeysAndTakeEffectAtOnce) {
  OpenTable();
  // An earlier choice, read as the next start reads it.
  Game().Prefs().SetInt(AccessSettings::SpeedKey, static_cast<int64_t>(GameSpeed::Fast));
  // Writing the store alone changes nothing in a running game; the load puts the saved choice into
  // force.
  AccessSettings::Load();
  SettingPanel* panel = OpenPanel();
  AccessSettingRows& rows = panel->AccessRows;
  ASSERT_NE(rows.BtnSpeed[0], nullptr);
  auto speeds = [&rows] {
    std::vector<std::string> lit;
    for (eng::Button* b : rows.BtnSpeed) lit.push_back(SpriteOf(b));
    return lit;
  };
  // Fast is the second of four speeds, so index 1 is lit and the table runs at pace 2.
  EXPECT_EQ(speeds(), (std::vector<std::string>{"btn_left_white", "btn_middle_blue", "btn_middle_white", "btn_right_white"}));
  eng::Node* table = NewGamePage::Instance()->GetNode();
  EXPECT_EQ(table->Pace(), 2);
  // Taken before the first tap, to show at the end that none of these rows touched the settings
  // record.
  const std::optional<CommonSetting> record_before = Stored(Game());

  struct SpeedRow {
    int index;
    float pace;
  };
  // The button index is the stored value and the pace its effect: 0 is pace 1, 1 is 2, 2 is 4 and
  // 3 is 1000. Ending with 0 brings the table back to normal speed.
  for (SpeedRow r : {SpeedRow{3, 1000}, SpeedRow{2, 4}, SpeedRow{0, 1}}) {
    SCOPED_TRACE(r.index);
    ASSERT_TRUE(Tap(rows.BtnSpeed[r.index]));
    EXPECT_EQ(Game().Prefs().GetInt(AccessSettings::SpeedKey, -1), r.index);
    // The outer buttons have their own end pieces, so index 0 uses the left sprite, 3 the right
    // one, and 1 and 2 the middle one.
    EXPECT_EQ(SpriteOf(rows.BtnSpeed[r.index]), r.index == 0 ? "btn_left_blue" : r.index == 3 ? "btn_right_blue" : "btn_middle_blue");
    EXPECT_EQ(table->Pace(), r.pace) << "the open table runs at the new pace";
    // Pace belongs to a node, so the table can run faster while the panel's own animations do not.
    EXPECT_EQ(panel->GetNode()->Pace(), 1) << "the panel keeps the player's time";
  }

  struct Toggle {
    eng::Button* button;
    const char* key;
    std::function<bool()> in_force;
  };
  // Each row pairs a key with a question to the engine, so a value that is stored but never
  // applied is caught.
  const Toggle toggles[] = {
      {rows.BtnReducedMotion, AccessSettings::ReducedMotionKey, [] { return eng::Access::ReducedMotion(); }},
      {rows.BtnHighContrast, AccessSettings::HighContrastKey, [] { return eng::Access::HighContrast(); }},
      {rows.BtnTextLarge, AccessSettings::TextSizeKey, [] { return eng::Access::TextScale() > 1; }},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.key);
    EXPECT_FALSE(t.in_force());
    ASSERT_TRUE(Tap(t.button));
    EXPECT_EQ(Game().Prefs().GetInt(t.key, -1), 1);
    EXPECT_TRUE(t.in_force());
  }
  EXPECT_EQ(SpriteOf(rows.BtnReducedMotion), "btn_on");
  EXPECT_EQ(SpriteOf(rows.BtnTextLarge), "btn_right_blue");
  // Text size is a choice between two buttons, not a switch, so going back means pressing the
  // other one.
  ASSERT_TRUE(Tap(rows.BtnTextNormal));
  EXPECT_EQ(Game().Prefs().GetInt(AccessSettings::TextSizeKey, -1), 0);
  EXPECT_EQ(eng::Access::TextScale(), 1);
  ASSERT_TRUE(Tap(rows.BtnReducedMotion));
  // Switching off writes 0; a deleted key would give the -1 passed here.
  EXPECT_EQ(Game().Prefs().GetInt(AccessSettings::ReducedMotionKey, -1), 0);
  EXPECT_FALSE(eng::Access::ReducedMotion());

  // None of it is in the settings record.
  const std::optional<CommonSetting> record_after = Stored(Game());
  // Either there was no record before and there is none now, or there is one both times. Saving a
  // first record would already be a difference.
  ASSERT_EQ(record_before.has_value(), record_after.has_value());
  if (record_before) {
    // Comparing the serialized texts covers all the fields that are stored, without naming them
    // here.
    EXPECT_EQ(SerializerHelper::Serialize(*record_before), SerializerHelper::Serialize(*record_after));
  }
  // English and German rows.
  for (const char* key : {"Setting.GameSpeed", "Setting.SpeedInstant", "Setting.ReducedMotion", "Setting.HighContrast",
                          "Setting.TextSize", "Setting.TextLarge"}) {
    SCOPED_TRACE(key);
    // The question mark is the fallback text, so getting it back means that the key has no entry.
    EXPECT_NE(LanguageService::Instance()->GetFromFile("Access", key, "?"), "?");
  }
}

}  // namespace
