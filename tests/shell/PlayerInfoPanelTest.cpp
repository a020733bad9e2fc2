// The player panel: avatar choice, name field, and saving on close.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/CommonSetting.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/InputField.h"
#include "shell/DialogWorld.h"
#include "shell/PlayerInfoPanel.h"

namespace {

// Checks the panel from two sides: the marker and name field on screen, and the settings record
// that closing writes to the prefs.
class PlayerInfoPanelTest : public DialogWorld {
 protected:
  // Undoes the storage steps in reverse: decrypt first, then deserialize. A missing key or an
  // empty text gives nullopt, so a test can tell that nothing was saved.
  std::optional<CommonSetting> Stored() {
    std::optional<std::string> text = Game().Prefs().GetString(CommonSetting::StoreKey);
    if (!text || text->empty()) return std::nullopt;
    return SerializerHelper::Deserialize<CommonSetting>(Security::Decrypt(*text));
  }
  // The marker is a child of the chosen item, so its parent gives the index. The result is -1 when
  // the marker is gone or hangs outside the list.
  static int MarkedItem(PlayerInfoPanel* panel) {
    eng::Node* marker = panel->SelectImage.Get();
    for (size_t i = 0; i < panel->CardBackList.size(); ++i)
      if (marker && marker->Parent() == panel->CardBackList[i].Get()) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PlayerInfoPanelTest, ChoosingAvatarMovesTheMarkerAndClosingSavesNameAndIcon) {
  Open();
  // Set before Open, because the test expects the marker to stand on item 2 as soon as the panel
  // appears.
  CommonSetting::Instance()->IconId = 2;
  PlayerInfoPanel* panel = PlayerInfoPanel::Open(Screen());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->CardBackList.size(), 8u);
  ASSERT_NE(panel->InputField, nullptr);
  EXPECT_EQ(panel->InputField->GetText(), "Player");
  EXPECT_EQ(MarkedItem(panel), 2);
  EXPECT_EQ(panel->SelectImage->LocalPosition().x, 0);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "PlayerInfoPanel"}));

  ASSERT_TRUE(PressIn(panel->GetNode(), "Avatar5"));
  EXPECT_EQ(CommonSetting::Instance()->IconId, 5);
  EXPECT_EQ(MarkedItem(panel), 5);
  ASSERT_TRUE(PressIn(panel->GetNode(), "Avatar0"));
  EXPECT_EQ(MarkedItem(panel), 0);
  ASSERT_TRUE(PressIn(panel->GetNode(), "Avatar7"));
  panel->InputField->SetText("Ann");
  // Either outcome is accepted here, no record at all or one with another name, because only the
  // new name must not be stored yet.
  std::optional<CommonSetting> before = Stored();
  EXPECT_TRUE(!before || before->UserName != "Ann") << "nothing is saved before the close";

  ASSERT_TRUE(PressIn(panel->GetNode(), "BtnClose"));
  Game().Frames(1);
  EXPECT_EQ(PlayerInfoPanel::Instance(), nullptr);
  EXPECT_EQ(Screen()->FindDeep(PlayerInfoPanel::LayoutName), nullptr);
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  std::optional<CommonSetting> stored = Stored();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->UserName, "Ann");
  EXPECT_EQ(stored->IconId, 7);

  // Opened again it shows what was saved; the back key closes and saves too.
  panel = PlayerInfoPanel::Open(Screen());
  EXPECT_EQ(panel->InputField->GetText(), "Ann");
  // The marker comes back on 7, the last avatar pressed before the close.
  EXPECT_EQ(MarkedItem(panel), 7);
  panel->InputField->SetText("Bo");
  Game().BackKey();
  Game().Frames(1);
  EXPECT_EQ(PlayerInfoPanel::Instance(), nullptr);
  EXPECT_EQ(Stored()->UserName, "Bo");
}

TEST_F(PlayerInfoPanelTest, AnIconOutsideTheListLeavesTheMarkerWhereTheLayoutPutIt) {
  Open();
  CommonSetting::Instance()->IconId = 12;
  PlayerInfoPanel* panel = PlayerInfoPanel::Open(Screen());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(MarkedItem(panel), -1);
  // With eight items the valid indexes run from 0 to 7, so 8 is the first one past the end and
  // must leave IconId at 12.
  panel->OnClick(8);
  EXPECT_EQ(CommonSetting::Instance()->IconId, 12) << "no item 8";
}

}  // namespace
