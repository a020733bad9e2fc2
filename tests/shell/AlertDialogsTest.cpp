// The one-button alert and the yes/no confirmation over the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AlertPanel.h"
#include "core/SelectAlertPanel.h"
#include "platform/Text.h"
#include "shell/DialogWorld.h"
#include "shell/ProfilePanel.h"

namespace {

// Adds nothing to DialogWorld beyond a suite name of its own. The tests below rely on two helpers
// from there: StackKeys lists the back-key entries from bottom to top, and PressIn looks for a
// button under one given panel, so a button of the same name elsewhere cannot be hit by mistake.
class AlertDialogsTest : public DialogWorld {};

TEST_F(AlertDialogsTest, AlertShowsTheTextOfEachStatusAndKeepsTheTitleForAnUnknownOne) {
  Open();
  AlertPanel* alert = AlertPanel::Open(Screen());
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(alert->TitleText, nullptr);
  EXPECT_FALSE(alert->IsShown()) << "created hidden, shown by Show";
  EXPECT_EQ(AlertPanel::Open(Screen()), alert) << "one alert per screen";

  struct Row {
    AlertStatus status;
    const char* text;
  };
  const Row rows[] = {
      {AlertStatus::VegasAlert, "This table plays by classic Vegas rules."},
      {AlertStatus::DailyNetFail, "No connection to the time server."},
      {AlertStatus::DailyDataError, "The free bonus could not be checked. Please try again later."},
      {AlertStatus::EmptyDealCard, "The shoe is empty. The cards will be shuffled."},
      {AlertStatus::ChangePlayMode, "Rule changes take effect after the current hand."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    alert->Show(r.status);
    Game().Frames(1);
    EXPECT_TRUE(alert->IsShown());
    EXPECT_EQ(alert->TitleText->GetText(), r.text);
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "AlertPanel"}));
    EXPECT_FALSE(Game().CanPress("BtnPlayNow")) << "the alert covers the lobby";
    // A press that finds no usable button returns false and ends the test here, because the checks
    // after it would only describe an alert that was never answered. PressIn also runs one frame,
    // so the results can be read at once.
    ASSERT_TRUE(PressIn(alert->GetNode(), "BtnOK"));
    EXPECT_FALSE(alert->IsShown());
    EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  }

  // A known text is set first so that the two unknown values, one above and one below the listed
  // statuses, have something to leave in place. The alert stays open through all three calls.
  // BackKeyManager raises an error for a key that is already registered, so a repeated Show has to
  // keep the single entry.
  alert->Show(AlertStatus::EmptyDealCard);
  alert->Show(static_cast<AlertStatus>(5));
  EXPECT_EQ(alert->TitleText->GetText(), "The shoe is empty. The cards will be shuffled.");
  alert->Show(static_cast<AlertStatus>(-1));
  EXPECT_EQ(alert->TitleText->GetText(), "The shoe is empty. The cards will be shuffled.");
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "AlertPanel"})) << "registered once";

  alert->Show(std::string("Any text"));
  EXPECT_EQ(alert->TitleText->GetText(), "Any text");
  // Forgets the clicks of the earlier OK presses, so the exact list below holds just the sound
  // made by the back key.
  Game().ClearSounds();
  Game().BackKey();
  EXPECT_FALSE(alert->IsShown());
  EXPECT_EQ(Game().Sounds(), std::vector<std::string>{"button_click"}) << "the back key acts as OK";
  EXPECT_EQ(AlertPanel::Instance(), alert) << "hiding keeps it for the next use";
}

TEST_F(AlertDialogsTest, BackKeyClosesTheAlertBeforeTheSideMenuUnderIt) {
  Open();
  ASSERT_NE(ProfilePanel::Open(Screen()), nullptr);
  Game().Seconds(0.6f);
  AlertPanel::Open(Screen())->Show(AlertStatus::ChangePlayMode);
  Game().Frames(1);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "ProfilePanel", "AlertPanel"}));

  Game().BackKey();
  EXPECT_FALSE(AlertPanel::Instance()->IsShown());
  ASSERT_NE(ProfilePanel::Instance(), nullptr);
  EXPECT_FALSE(ProfilePanel::Instance()->IsClosing()) << "one press closes only the top panel";
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "ProfilePanel"}));

  // With the alert's entry gone, the side menu is on top and takes this press. Unlike the alert,
  // which hides at once and keeps its instance, the menu closes over time and its instance goes
  // away, hence the wait before the check.
  Game().BackKey();
  Game().Seconds(0.6f);
  EXPECT_EQ(ProfilePanel::Instance(), nullptr);
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
}

class SelectAlertTest : public DialogWorld {
 protected:
  // The two lists grow together, one element per call of the callback. Their length therefore
  // counts the calls, and the same index gives an answer and the dialog's visibility at that
  // moment.
  struct Answer {
    std::vector<bool> values;
    std::vector<bool> shown_while_called;  // was the dialog still visible when called
  };
  // Asks the question; the callback records its answers.
  SelectAlertPanel* Ask(Answer& answer) {
    SelectAlertPanel* dialog = SelectAlertPanel::Open(Screen());
    if (!dialog) return nullptr;
    // The callback holds a reference to the caller's Answer, which must outlive any call. In the
    // loop below the Answer dies at the end of a pass while the dialog lives on, which works
    // because the dialog lets go of the callback once it is answered.
    dialog->Show("Reset?", "Cancel", "OK", [&answer, dialog](bool yes) {
      answer.values.push_back(yes);
      answer.shown_while_called.push_back(dialog->IsShown());
    });
    Game().Frames(1);
    return dialog;
  }
};

TEST_F(SelectAlertTest, YesNoAndBackKeyAnswerOnceInTheirOrder) {
  Open();
  struct Row {
    const char* how;
    bool expected;
    bool shown_while_called;  // yes hides first; no calls first
  };
  // Traced for the first row: BtnYes gives values {true} and shown_while_called {false}, since the
  // dialog is already hidden when the callback runs. BtnNo and the back key both give {false} and
  // {true}. A callback that opens another panel will notice this difference in order.
  const Row rows[] = {{"BtnYes", true, false}, {"BtnNo", false, true}, {"back", false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.how);
    Answer answer;
    SelectAlertPanel* dialog = Ask(answer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->TitleText->GetText(), "Reset?");
    EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "SelectAlertPanel"}));
    Game().ClearSounds();
    // "back" is no button name but selects the back key. The std::string makes this a comparison
    // of contents; two const char pointers would be compared by address.
    if (std::string(r.how) == "back") {
      Game().BackKey();
    } else {
      ASSERT_TRUE(PressIn(dialog->GetNode(), r.how));
    }
    // Comparing whole vectors checks the answer and also that it came exactly once; a double call
    // would give two elements and fail.
    EXPECT_EQ(answer.values, std::vector<bool>{r.expected});
    EXPECT_EQ(answer.shown_while_called, std::vector<bool>{r.shown_while_called});
    EXPECT_EQ(Game().Sounds(), std::vector<std::string>{"button_click"});
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
    EXPECT_EQ(SelectAlertPanel::Instance(), dialog) << "hidden, kept for the next question";

    // The callback is dropped after the click: a second answer reaches nobody.
    dialog->OnClick(1);
    // OnClick is called directly, past the pointer path, and with both indices, so neither answer
    // can get through to the old callback.
    dialog->OnClick(0);
    EXPECT_EQ(answer.values.size(), 1u);
  }
}

TEST_F(SelectAlertTest, DialogBoxPopsInFromNothingAndTheButtonsKeepTheirLayoutCaptions) {
  Open();
  Answer answer;
  SelectAlertPanel* dialog = SelectAlertPanel::Open(Screen());
  ASSERT_NE(dialog, nullptr);
  // The captions passed here differ on purpose from those in the layout, so the last two checks
  // can tell which of them the buttons show. Ask passes "Cancel" and "OK", which would match
  // either way.
  dialog->Show("Reset?", "No way", "Sure", [&answer](bool yes) { answer.values.push_back(yes); });
  eng::Node* box = dialog->PanelTransform.Get();
  ASSERT_NE(box, nullptr);
  // No frame has run since Show, so this reads the starting scale. The later samples, at 0.15 s
  // and 0.35 s in total, only bound the animation: past 0.2 at the first, exactly 1 by the second.
  // A change of easing passes as long as it stays within them.
  EXPECT_FLOAT_EQ(box->LocalScale().x, 0);
  Game().Seconds(0.15f);
  EXPECT_GT(box->LocalScale().x, 0.2f);
  Game().Seconds(0.2f);
  EXPECT_FLOAT_EQ(box->LocalScale().x, 1);
  // The text sits on a "Label" node below the button. Nothing is checked for null on the way, so
  // renaming either node in the layout crashes the test instead of failing it.
  auto caption = [dialog](const char* button) {
    auto* text = dialog->GetNode()->FindDeep(button)->FindDeep("Label")->GetComponent<eng::Text>();
    return text->GetText();
  };
  EXPECT_EQ(caption("BtnNo"), "Cancel");
  EXPECT_EQ(caption("BtnYes"), "OK");
}

}  // namespace
