// The side menu: its slide, its balance, its entries, and the balance link
// that opens it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chips/ChipsPanelLink.h"
#include "data/PlayerData.h"
#include "platform/Text.h"
#include "progress/AchievementPanel.h"
#include "progress/StatisticsPanel.h"
#include "shell/DialogLinks.h"
#include "shell/DialogWorld.h"
#include "shell/ProfilePanel.h"
#include "shell/RulesPanel.h"
#include "shell/SettingPanel.h"

namespace {

// Drives the side menu through simulated time. The drawer's x shows how far the slide has come,
// and the back key stack shows which panels are open.
class ProfilePanelTest : public DialogWorld {
 protected:
  // Goes through Instance(), so it may be called only while the menu exists. Parent is the node
  // that slides.
  float DrawerX() { return ProfilePanel::Instance()->Parent->AnchoredPosition().x; }
};

TEST_F(ProfilePanelTest, SlidesInWithTheBalanceAndOutToItsDestruction) {
  Open();
  // Set before Open because the text is compared straight after it. 1234567 / 1000000 is 1.234567,
  // shown with two decimals as 1.23M.
  PlayerData::Instance()->UserChips = 1234567;
  ProfilePanel* menu = ProfilePanel::Open(Screen());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->Parent.Alive());
  EXPECT_FLOAT_EQ(DrawerX(), ProfilePanel::HiddenX);
  ASSERT_NE(menu->ChipsText, nullptr);
  EXPECT_EQ(menu->ChipsText->GetText(), "1.23M");
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "ProfilePanel"}));

  // At 0.25 s the drawer is strictly between its two ends. Another 0.26 s makes 0.51 s in all, by
  // which time it rests at -180.
  Game().Seconds(0.25f);
  EXPECT_LT(DrawerX(), ProfilePanel::HiddenX);
  EXPECT_GT(DrawerX(), ProfilePanel::ShownX);
  Game().Seconds(0.26f);
  EXPECT_FLOAT_EQ(DrawerX(), -180);
  EXPECT_FALSE(Game().CanPress("BtnPlayNow")) << "the menu covers the lobby";

  Game().BackKey();
  EXPECT_TRUE(menu->IsClosing());
  // Closing takes time as well: after 0.25 s the same menu is still alive, and after 0.55 s in all
  // it is gone together with its node.
  Game().Seconds(0.25f);
  ASSERT_EQ(ProfilePanel::Instance(), menu) << "still sliding out";
  EXPECT_GT(DrawerX(), ProfilePanel::ShownX);
  Game().Seconds(0.3f);
  EXPECT_EQ(ProfilePanel::Instance(), nullptr);
  EXPECT_EQ(Screen()->FindDeep(ProfilePanel::LayoutName), nullptr) << "the menu is destroyed";
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  EXPECT_TRUE(Game().CanPress("BtnPlayNow"));
}

TEST_F(ProfilePanelTest, OpeningAgainWhileItSlidesOutKeepsTheSameMenu) {
  Open();
  ProfilePanel* menu = ProfilePanel::Open(Screen());
  Game().Seconds(0.6f);
  menu->Hide();
  // Short enough to land inside the slide-out, since a closing menu is still alive after 0.25 s.
  Game().Seconds(0.2f);
  EXPECT_EQ(ProfilePanel::Open(Screen()), menu);
  EXPECT_FALSE(menu->IsClosing());
  // With the 0.2 s before, this makes 0.8 s since Hide, longer than a full slide-out, so a
  // destruction left pending would have happened by now.
  Game().Seconds(0.6f);
  ASSERT_EQ(ProfilePanel::Instance(), menu) << "the cancelled slide-out destroys nothing";
  EXPECT_FLOAT_EQ(DrawerX(), ProfilePanel::ShownX);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "ProfilePanel"}));
}

TEST_F(ProfilePanelTest, EachEntryClosesTheMenuAndOpensItsPanel) {
  Open();
  struct Row {
    const char* entry;
    // A callable rather than a value, because it has to be evaluated after the entry was pressed.
    std::function<bool()> opened;
    const char* key;  // the opened panel's back key
  };
  const Row rows[] = {
      {"BtnSettings", [] { return SettingPanel::Instance() && SettingPanel::Instance()->IsShown(); }, "SettingPanel"},
      {"BtnStatistics", [] { return StatisticsPanel::Instance() != nullptr; }, "StatisticsPanel"},
      {"BtnAchievements", [] { return AchievementPanel::Instance() != nullptr; }, "AchievementPanel"},
      {"BtnRules", [] { return RulesPanel::Instance() != nullptr; }, "RulesPanel"},
      {"BtnRateUs", [this] { return Screen()->FindDeep("RateUsPanel") != nullptr; }, "RateUsPanel"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entry);
    ProfilePanel* menu = ProfilePanel::Open(Screen());
    Game().Seconds(0.6f);
    // Emptied after the menu has opened, so that the first sound in the list belongs to the press
    // below.
    Game().ClearSounds();
    ASSERT_TRUE(PressIn(menu->GetNode(), r.entry));
    EXPECT_TRUE(menu->IsClosing());
    EXPECT_EQ(Game().Sounds().front(), "button_click");
    EXPECT_TRUE(r.opened());
    Game().Seconds(0.6f);
    EXPECT_EQ(ProfilePanel::Instance(), nullptr);
    EXPECT_FALSE(OnStack("ProfilePanel"));
    EXPECT_TRUE(OnStack(r.key));
    // Leave with the back key, back to the lobby's own handler.
    Game().BackKey();
    Game().Seconds(0.6f);
    // The next row opens the menu afresh, so each round must end with nothing but the lobby on the
    // stack.
    EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  }
}

TEST_F(ProfilePanelTest, SupportEntryComposesTheSupportMail) {
  Open();
  ProfilePanel* menu = ProfilePanel::Open(Screen());
  Game().Seconds(0.6f);
  // A reference to the device's own list: clearing it drops earlier links, and the link opened by
  // the press shows up in it.
  auto& urls = Game().Platform().Dev().OpenedUrls;
  urls.clear();
  ASSERT_TRUE(PressIn(menu->GetNode(), "BtnSupport"));
  ASSERT_EQ(urls.size(), 1u);
  // rfind with position 0 can match only at the start of the text, which makes this a prefix test.
  EXPECT_EQ(urls[0].rfind("mailto:", 0), 0u) << urls[0];
  EXPECT_NE(urls[0].find("?subject="), std::string::npos) << urls[0];
  EXPECT_TRUE(menu->IsClosing());
}

TEST_F(ProfilePanelTest, TapBesideTheDrawerOnlyClosesIt) {
  Open();
  ProfilePanel* menu = ProfilePanel::Open(Screen());
  Game().Seconds(0.6f);
  // Left of the drawer, on the dimmed lobby.
  Game().Engine().InjectTap({-200, 100});
  Game().Frames(1);
  EXPECT_TRUE(menu->IsClosing());
  // Entries of a menu on its way out do nothing.
  menu->OnClick(5);
  Game().Seconds(0.6f);
  EXPECT_EQ(ProfilePanel::Instance(), nullptr);
  EXPECT_EQ(RulesPanel::Instance(), nullptr);
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
}

TEST_F(ProfilePanelTest, BalanceLinkOpensTheMenuOverTheLiveScreen) {
  Open();
  // Emptied first, so the assertion below proves that RegisterDialogLinks filled the link and not
  // some earlier set-up.
  ChipsPanelLink::OpenProfilePanel() = nullptr;
  RegisterDialogLinks();
  ASSERT_TRUE(ChipsPanelLink::OpenProfilePanel());
  // The first pair of brackets fetches the stored callable, the second runs it.
  ChipsPanelLink::OpenProfilePanel()();
  ASSERT_NE(ProfilePanel::Instance(), nullptr);
  EXPECT_EQ(ProfilePanel::Instance()->GetNode()->Parent(), Screen());
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "ProfilePanel"}));
}

}  // namespace
