/*
 * Plays the lobby of a headless game and compares what is drawn with the records behind it: the
 * room strip, the locks, the achievement badge, the back key, adverts, the rating prompt and trips
 * to the table. Each test opens its world through the fixture's Open, and records the start-up
 * must already see are changed in the callback given to it. Afterwards the tests work on the live
 * singletons, or go through taps, drags and key presses. Frames have to run between an action and
 * its check where the result is eased, delayed or destroyed later. Cards are looked up again after
 * a table trip, because the lobby is torn down and rebuilt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/BuildSettings.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Assets.h"
#include "platform/Image.h"
#include "platform/LocalAdMediation.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "shell/GameRoot.h"
#include "shell/LobbyWorld.h"
#include "shell/MinBetPanel.h"
#include "shell/PlayerInfoPanel.h"
#include "shell/RateUsPanel.h"

namespace {

// Reads x alone, so it stands for the size of the card only while x and y are scaled together.
float ScaleOf(eng::Node* card) { return card->LocalScale().x; }
// The highlight is a child node switched on or off, not a tint. The child is not checked for null,
// so the card must contain a LightImage.
bool Lit(eng::Node* card) { return card->FindDeep("LightImage")->ActiveSelf(); }
std::string TextOf(eng::Node* n) { return n->GetComponent<eng::Text>()->GetText(); }

// Lists the keys in registration order: the last one belongs to the screen or panel opened last,
// which is the one the back key reaches first.
std::vector<std::string> StackKeys() {
  std::vector<std::string> keys;
  for (const auto& d : BackKeyManager::Init()->Stack) keys.push_back(d.Key);
  return keys;
}

TEST_F(LobbyWorld, OpensWithTheRoomsOnTheStripFirstRoomCentred) {
  Open();
  ASSERT_EQ(Game().Screen(), "Menu");
  ASSERT_NE(Lobby(), nullptr);
  ASSERT_EQ(Lobby()->RoomList.size(), 6u);
  // The centre line is half the canvas width, here 720 / 2.
  EXPECT_FLOAT_EQ(Lobby()->LeftPosX, 360);
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(Card(i), nullptr) << i;
    EXPECT_EQ(Lobby()->RoomList[static_cast<size_t>(i)]->Id, i);
    // Cards stand 400 apart starting on the centre line, so the six centres run 360, 760, 1160,
    // 1560, 1960, 2360.
    EXPECT_FLOAT_EQ(Card(i)->AnchoredPosition().x, 360 + 400.0f * static_cast<float>(i));
  }
  // The cards are separate nodes from the template, which has to stay hidden or it would show up
  // as an extra card.
  EXPECT_FALSE(Lobby()->RoomItemTemp->ActiveSelf());
  // Last card centre plus half a canvas. With 2720 of content in a 720 window the strip can travel
  // 2000, just enough to bring the card at 2360 to 360.
  EXPECT_FLOAT_EQ(Lobby()->ContentRectTransform->Size().x, 2360 + 360);
  // A card is centred when the strip is at LeftPosX minus the card's own x; for card 0 that is 360
  // - 360.
  EXPECT_FLOAT_EQ(Lobby()->StripX(), 0);
  EXPECT_FLOAT_EQ(ScaleOf(Card(0)), 1);
  EXPECT_TRUE(Lit(Card(0)));
  // Card 1 is a full spacing of 400 away from the centre line, where the scale has reached its
  // lower limit.
  EXPECT_FLOAT_EQ(ScaleOf(Card(1)), 0.8f);
  EXPECT_FALSE(Lit(Card(1)));

  // Texts: the bet range from code, the play label filled by its layout key.
  EXPECT_EQ(TextOf(InCard(0, "DescText")), "Bets 10 - 1K");
  EXPECT_EQ(TextOf(InCard(3, "DescText")), "Bets 500 - 50K");
  EXPECT_EQ(TextOf(InCard(0, "BtnPlay")->FindDeep("Label")), "Play");
  ASSERT_TRUE(InCard(2, "IconImage")->GetComponent<eng::Image>()->GetSprite());
  // The icon is chosen by room, the room's index being the end of the sprite name.
  EXPECT_EQ(InCard(2, "IconImage")->GetComponent<eng::Image>()->GetSprite()->Name, "roomitem2");

  for (const char* name : {"BtnStatistics", "BtnMenu", "BtnRules", "BtnAchievements", "BtnProfile"})
    EXPECT_TRUE(Game().CanPress(name)) << name;
  EXPECT_TRUE(Game().CanPress("BtnPlayNow"));
  EXPECT_TRUE(Game().CanPress("BtnLastRoom"));

  EXPECT_EQ(Game().Platform().Audio().MusicClip(), "bg_lobby");
  // A single entry also shows that the fixture's own probe was taken off the stack before the
  // lobby registered.
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  // The open lobby fills these hooks so that ledger changes can redraw its locks and its badge;
  // they are empty again while the table is open.
  EXPECT_TRUE(Tombstone::GetHooks().RefreshRoomItem);
  EXPECT_TRUE(Tombstone::GetHooks().RefreshAchieveCount);
}

// Scale falls in a straight line from 1 at the centre to 0.8 at a distance of 400 and stays there.
// The highlight is on strictly inside 200, on both sides alike.
TEST_F(LobbyWorld, CardScaleAndHighlightAroundTheCentreLine) {
  Open();
  struct Row {
    float offset;
    float scale;
    bool lit;
  };
  // For 199 the scale is 1 - 0.2 * 199 / 400 = 0.9005 and the card is lit; at exactly 200 it is
  // 0.9 and the light is already off. 800 checks that the scale does not fall below 0.8.
  const Row rows[] = {{0, 1, true},        {199, 0.9005f, true}, {-199, 0.9005f, true}, {200, 0.9f, false},
                      {-200, 0.9f, false}, {400, 0.8f, false},   {800, 0.8f, false},    {-800, 0.8f, false}};
  eng::Node* card = Card(2);
  for (const Row& r : rows) {
    // Places card 2 at the wanted distance from the centre line. It sits at 1160 on the strip, so
    // an offset of 199 gives 360 - 1160 + 199 = -601, and the card appears at 559, which is 199
    // right of 360.
    Lobby()->SetStripX(Lobby()->LeftPosX - card->AnchoredPosition().x + r.offset);
    EXPECT_NEAR(ScaleOf(card), r.scale, 1e-4f) << "offset " << r.offset;
    EXPECT_EQ(Lit(card), r.lit) << "offset " << r.offset;
    EXPECT_NEAR(Lobby()->scrollScale, ScaleOf(Card(5)), 1e-6f);  // the last card computed
  }
}

TEST_F(LobbyWorld, CentresTheRoomLastPlayed) {
  // The room has to be set before the start sequence, since the lobby picks the card to centre
  // when it opens.
  Open({}, [] { GameData::Instance()->RoomId = 3; });
  EXPECT_EQ(Lobby()->CentredCard(), 3);
  // Card 3 sits at 360 + 3 * 400 = 1560, so the strip moves to -1200.
  EXPECT_FLOAT_EQ(Lobby()->StripX(), 360 - 1560);
  EXPECT_FLOAT_EQ(ScaleOf(Card(3)), 1);
  EXPECT_TRUE(Lit(Card(3)));
  for (int neighbour : {2, 4}) {
    EXPECT_FLOAT_EQ(ScaleOf(Card(neighbour)), 0.8f) << neighbour;
    EXPECT_FALSE(Lit(Card(neighbour))) << neighbour;
  }
}

TEST_F(LobbyWorld, ReleasedStripEasesOntoTheNearestCard) {
  Open();
  // A drag of 300 to the left: card 1 ends 100 right of the centre line.
  Game().Engine().InjectDrag({150, 20}, {-150, 20});
  // One frame only, so that the checks below see the strip on its way and not yet at rest.
  Game().Frames(1);
  EXPECT_FALSE(Game().Screen() != "Menu");
  // With the strip near -300, card 1 stands about 100 from the centre and has a scale near 0.95,
  // while card 0 is about 300 away and near 0.85.
  EXPECT_GT(ScaleOf(Card(1)), 0.9f);  // rescaled while it moved
  EXPECT_LT(ScaleOf(Card(1)), 1.0f);
  EXPECT_LT(ScaleOf(Card(0)), 0.9f);
  // A little longer than the easing itself, so the strip has come to rest before its position is
  // compared.
  Game().Seconds(MenuScene::SnapTime + 0.1f);
  // Card 1 is nearer than card 0 (100 against 300), so the strip goes on to 360 - 760 = -400
  // rather than back to 0.
  EXPECT_NEAR(Lobby()->StripX(), -400, 0.01f);
  EXPECT_EQ(Lobby()->CentredCard(), 1);
  EXPECT_NEAR(ScaleOf(Card(1)), 1, 1e-4f);
  EXPECT_TRUE(Lit(Card(1)));
  EXPECT_NEAR(ScaleOf(Card(0)), 0.8f, 1e-4f);
  // Pressing a card is not a drag: nothing snaps, the room opens.
  EXPECT_TRUE(PressInCard(1, "BtnPlay"));
  EXPECT_EQ(Game().Screen(), "NewMain");
  EXPECT_EQ(GameData::Instance()->RoomId, 1);
}

TEST_F(LobbyWorld, NewPlayerSeesTopRoomsLockedAndTheirPromptInsteadOfTheTable) {
  Open();
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  // A new player holds this starting balance. The expected locks are worked out from the
  // configuration, so changed bet limits do not break the loop below.
  const int64_t init_coin = XmlConfigManager::Instance()->XmlConfig.InitCoin;
  for (int i = 0; i < 6; ++i) {
    // Strictly less: a balance equal to the minimum bet opens the room. Lock picture and play
    // button are exclusive, one of the two being shown on each card.
    bool locked = init_coin < rooms[static_cast<size_t>(i)].MinBet;
    EXPECT_EQ(InCard(i, "LockImage")->ActiveSelf(), locked) << i;
    EXPECT_EQ(InCard(i, "BtnPlay")->ActiveSelf(), !locked) << i;
  }
  // The rest of the test needs a locked room, so it stops here if the configuration gives new
  // players enough chips for room 4.
  ASSERT_TRUE(InCard(4, "LockImage")->ActiveSelf());

  GameData* game = GameData::Instance();
  // A copy, not a reference, because the live record is compared with it after the tap.
  const GameData before = *game;
  // Card 4 starts 1600 right of the centre line, far outside the window, where a tap could not hit
  // it.
  CentreCard(4);
  Game().ClearSounds();
  // Must exist before the tap, since the message about a missing layout is looked for in what it
  // captured.
  eng::LogCapture log;
  // The player taps the lock picture: the card takes the tap.
  eng::Node* lock = InCard(4, "LockImage");
  // The tap goes to the middle of the picture in canvas coordinates, through the same path as a
  // finger, so whichever node lies there receives it.
  Game().Engine().InjectTap(lock->LocalToCanvas().Apply(lock->LocalRect().Center()));
  Game().Frames(2);
  EXPECT_EQ(Game().Screen(), "Menu");
  EXPECT_EQ(game->RoomId, before.RoomId);
  EXPECT_EQ(game->CardDeck, before.CardDeck);
  EXPECT_EQ(game->IsContinue, before.IsContinue);
  EXPECT_NE(std::find(Game().Sounds().begin(), Game().Sounds().end(), "button_click"), Game().Sounds().end());
  // Its play button is hidden, so nothing else can enter it.
  EXPECT_FALSE(PressInCard(4, "BtnPlay"));

  if (!eng::Assets::Exists("layouts/MinBetPanel.json")) {
    // The prompt was asked for; it cannot show without its layout.
    EXPECT_TRUE(log.Contains("layout MinBetPanel not found"));
    GTEST_SKIP() << "the MinBetPanel layout is not there yet";
  }
  ASSERT_NE(MinBetPanel::Instance(), nullptr);
  EXPECT_TRUE(MinBetPanel::Instance()->GetNode()->ActiveInHierarchy());
  // The prompt is attached below the lobby's node, so it belongs to the lobby and not to the
  // screen root.
  EXPECT_TRUE(MinBetPanel::Instance()->GetNode()->IsDescendantOf(Lobby()->GetNode()));
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "MinBetPanel"}));
  // The back key closes the prompt, not the game.
  Game().BackKey();
  Game().Frames(1);
  EXPECT_EQ(MinBetPanel::Instance(), nullptr);
  // The key press was used up by the prompt; had it also reached the lobby, quitting would have
  // begun.
  EXPECT_FALSE(Lobby()->Quit_IsProcess);
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
}

TEST_F(LobbyWorld, WinningPastTheFifthRoomsMinimumOpensItAtOnceForGood) {
  Open();
  const int64_t min_bet4 = XmlConfigManager::Instance()->XmlConfig.RoomItemList[4].MinBet;
  PlayerData* player = PlayerData::Instance();
  // In RoomLock true means the room is open and false means it is locked, the reverse of what the
  // name suggests.
  ASSERT_FALSE(player->RoomLock[4]);

  // The amount is a difference, chosen to leave the balance one chip below the minimum: with a
  // minimum of 1000 and a balance of 300 it would add 699.
  Tombstone::Instance()->AddChips(min_bet4 - 1 - player->UserChips, "test");
  EXPECT_FALSE(player->RoomLock[4]);
  EXPECT_TRUE(InCard(4, "LockImage")->ActiveSelf());

  Tombstone::Instance()->AddChips(1, "test");  // exactly the minimum bet
  EXPECT_TRUE(player->RoomLock[4]);
  EXPECT_TRUE(InCard(4, "BtnPlay")->ActiveSelf());  // without waiting a frame
  EXPECT_FALSE(InCard(4, "LockImage")->ActiveSelf());
  // One room opening must not take the next one with it; room 5 has its own minimum.
  EXPECT_TRUE(InCard(5, "LockImage")->ActiveSelf());

  // Empties the balance to show that an opened room is not locked again when the chips are lost.
  Tombstone::Instance()->AddChips(-player->UserChips, "test");
  Game().Frames(1);
  EXPECT_TRUE(player->RoomLock[4]);
  EXPECT_TRUE(InCard(4, "BtnPlay")->ActiveSelf());

  CentreCard(4);
  EXPECT_TRUE(PressInCard(4, "BtnPlay"));
  EXPECT_EQ(Game().Screen(), "NewMain");
  EXPECT_EQ(GameData::Instance()->RoomId, 4);
  // The room opened directly, without raising the minimum bet prompt on the way.
  EXPECT_EQ(MinBetPanel::Instance(), nullptr);
}

TEST_F(LobbyWorld, MiddleRoomsKeepTheLocksTheyWereSeededWith) {
  // A record seeded with a balance below rooms 1-3.
  Open({}, [] {
    PlayerData* player = PlayerData::Instance();
    // True marks an open room, so only room 0 starts open. Both lists carry one entry per room, in
    // room order.
    player->RoomLock = {true, false, false, false, false, false};
    player->RoomLastBet = {10, 50, 100, 500, 20000, 100000};
  });
  // The start-up must leave the seeded locks alone; otherwise the result after the chips arrive
  // would say nothing.
  ASSERT_EQ(PlayerData::Instance()->RoomLock, (std::vector<bool>{true, false, false, false, false, false}));
  Tombstone::Instance()->AddChips(1'000'000, "test");
  // The same payment opens rooms 4 and 5 but leaves 1 to 3 as seeded: gaining chips reconsiders
  // just the top two rooms.
  EXPECT_EQ(PlayerData::Instance()->RoomLock, (std::vector<bool>{true, false, false, false, true, true}));
  for (int i : {1, 2, 3}) EXPECT_TRUE(InCard(i, "LockImage")->ActiveSelf()) << i;
  for (int i : {4, 5}) EXPECT_TRUE(InCard(i, "BtnPlay")->ActiveSelf()) << i;
}

TEST_F(LobbyWorld, BadgeCountsAchievementsWithUnclaimedSteps) {
  Open();
  // A reference to the live list, so the edits below are what the lobby counts.
  auto& list = PlayerData::Instance()->AchieveCompleteInfoList;
  ASSERT_EQ(list.size(), 40u);
  // Levels each achievement, so nothing is waiting to be claimed and the count starts from a known
  // zero.
  for (auto& a : list) a.RewardStep = a.FinishStep;
  // The count text sits inside the badge, and it is the whole badge that disappears at zero, not
  // just the number.
  eng::Node* badge = Lobby()->AchieveShowText->Parent();
  // Writing the fields directly tells nobody, so the recount has to be asked for.
  Lobby()->RefreshAchieveCount();
  EXPECT_FALSE(badge->ActiveSelf());

  const auto hit = static_cast<size_t>(AchievementStatus::Hit);
  const auto stand = static_cast<size_t>(AchievementStatus::Stand);
  list[hit].FinishStep = 3;  // three steps waiting: one achievement
  list[hit].RewardStep = 0;
  list[stand].FinishStep = list[stand].RewardStep + 1;
  Lobby()->RefreshAchieveCount();
  EXPECT_TRUE(badge->ActiveSelf());
  // Hit with three steps waiting and Stand with one give 2, not 4: the badge counts achievements,
  // not steps.
  EXPECT_EQ(TextOf(Lobby()->AchieveShowText.Get()), "2");

  // A step reached through the ledger recounts the open lobby.
  auto& regulars = list[static_cast<size_t>(AchievementStatus::CasinoRegulars)];
  // This achievement must still be level, or it would already be part of the count and could not
  // raise it to 3.
  ASSERT_EQ(regulars.RewardStep, regulars.FinishStep);
  // Large enough to reach at least one step. No refresh is called afterwards; the ledger has to
  // trigger it through the hook.
  Tombstone::Instance()->AchieveAddFactor(AchievementStatus::CasinoRegulars, 1'000'000);
  ASSERT_GT(regulars.FinishStep, regulars.RewardStep);
  EXPECT_EQ(TextOf(Lobby()->AchieveShowText.Get()), "3");
}

TEST_F(LobbyWorld, PlayNowEntersTheFirstRoomAndLastRoomKeepsTheRoom) {
  Open({}, [] {
    GameData::Instance()->RoomId = 3;
    GameData::Instance()->CardDeck = 2;
    // Differs from the room's deck count on purpose, so a wrongly copied setting would show as 6
    // instead of 2.
    CommonSetting::Instance()->CardDeck = 6;
  });
  ASSERT_TRUE(Game().Press("BtnPlayNow"));
  EXPECT_EQ(Game().Screen(), "NewMain");
  EXPECT_EQ(GameData::Instance()->RoomId, 0);
  EXPECT_FALSE(GameData::Instance()->IsContinue);
  EXPECT_EQ(GameData::Instance()->CardDeck, 2);  // only a room card copies the deck setting
  EXPECT_EQ(MenuScene::Instance(), nullptr);

  BackToLobby();
  // The strip follows RoomId, which the previous button set to 0, and no longer the room 3 seeded
  // at the start.
  EXPECT_EQ(Lobby()->CentredCard(), 0);
  GameData::Instance()->RoomId = 2;
  ASSERT_TRUE(Game().Press("BtnLastRoom"));
  EXPECT_EQ(Game().Screen(), "NewMain");
  EXPECT_EQ(GameData::Instance()->RoomId, 2);
}

TEST_F(LobbyWorld, RoomCardEntersItsRoomWithTheChosenShoe) {
  Open({}, [] {
    CommonSetting::Instance()->CardDeck = 6;
    // Starts at a value other than the setting, so the 6 found later can only have come from
    // pressing the card.
    GameData::Instance()->CardDeck = 1;
  });
  CentreCard(2);
  Game().ClearSounds();
  ASSERT_TRUE(PressInCard(2, "BtnPlay"));
  EXPECT_EQ(Game().Screen(), "NewMain");
  EXPECT_EQ(GameData::Instance()->RoomId, 2);
  EXPECT_EQ(GameData::Instance()->CardDeck, 6);
  EXPECT_FALSE(GameData::Instance()->IsContinue);
  EXPECT_NE(std::find(Game().Sounds().begin(), Game().Sounds().end(), "button_click"), Game().Sounds().end());
}

TEST_F(LobbyWorld, BackKeyQuitsAfterOneSaveHoweverOftenItIsPressed) {
  Open();
  auto& device = Game().Platform().Dev();
  // Start-up may already have saved, so the test counts from here rather than from zero.
  const int saves = GameRoot::Instance()->SaveCount;
  Game().BackKey();
  EXPECT_TRUE(Lobby()->Quit_IsProcess);
  Game().BackKey();
  Game().BackKey();
  EXPECT_EQ(GameRoot::Instance()->SaveCount, saves + 1);
  // The save happens at the first press, but the device is asked to quit only some frames later.
  EXPECT_FALSE(device.QuitCalled);
  int frames = 0;
  // The limit of 10 turns a quit that never comes into a failed check instead of an endless loop.
  while (!device.QuitCalled && frames < 10) {
    EXPECT_EQ(GameRoot::Instance()->SaveCount, saves + 1);
    Game().Frames(1);
    ++frames;
  }
  EXPECT_TRUE(device.QuitCalled);
  // Four frames after the first press, of which two ran with the repeated presses.
  EXPECT_EQ(frames + 2, MenuScene::QuitDelayFrames);
}

TEST_F(LobbyWorld, TheAvatarShowsTheChosenIconAndOpensThePlayerPanel) {
  Open({}, [] { CommonSetting::Instance()->IconId = 3; });
  // Finds the button anew on each call, because a trip to the table replaces the lobby and its
  // nodes.
  auto shown = [this] {
    auto* image = Lobby()->GetNode()->FindDeep("BtnProfile")->GetComponent<eng::Image>();
    return image->GetSprite() ? image->GetSprite()->Name : "<none>";
  };
  EXPECT_EQ(shown(), "avatar3");
  ASSERT_TRUE(Game().Press("BtnProfile"));
  PlayerInfoPanel* panel = PlayerInfoPanel::Instance();
  ASSERT_NE(panel, nullptr) << "a tap on the avatar opens the player panel";
  EXPECT_EQ(StackKeys().back(), PlayerInfoPanel::BackKey);
  panel->OnClick(5);
  panel->Close();
  // The new icon has to be on the lobby's button by the next frame, without the lobby being
  // reopened.
  Game().Frames(1);
  EXPECT_EQ(CommonSetting::Instance()->IconId, 5);
  EXPECT_EQ(shown(), "avatar5");
  // Back from the table the lobby shows it too.
  Game().Engine().LoadScreen("NewMain");
  Game().Frames(1);
  BackToLobby();
  EXPECT_EQ(shown(), "avatar5");
}

// Canvas x of a card's centre: 0 is the middle of the window.
float CanvasX(eng::Node* n) { return n->LocalToCanvas().Apply(n->LocalRect().Center()).x; }

TEST_F(LobbyWorld, TheBackKeyUnderTheHouseAdvertNeverReachesTheLobby) {
  Open();  // with the game's own local ad SDK
  // The cast gives access to Showing, which the checks below rely on; it yields null if another ad
  // service is installed, and the test stops there.
  auto* ads = dynamic_cast<eng::LocalAdMediation*>(eng::Services::Ads());
  ASSERT_NE(ads, nullptr);
  auto& device = Game().Platform().Dev();
  Game().Seconds(1.5f);  // the first interstitial has filled
  Game().Engine().LoadScreen("NewMain");
  Game().Frames(1);
  GameRoot::Instance()->ShowFullAd = true;  // as leaving the table by its back button does
  BackToLobby();
  ASSERT_TRUE(ads->Showing()) << "leaving the table shows the advert";
  Game().BackKey();
  Game().Frames(5);
  EXPECT_TRUE(ads->Showing()) << "its close button is still locked";
  EXPECT_FALSE(Lobby()->Quit_IsProcess);
  // By now the close button has been unlocked, so the same key that was ignored above closes the
  // advert.
  Game().Seconds(2.1f);
  Game().BackKey();
  Game().Frames(5);
  EXPECT_FALSE(ads->Showing());
  // The press that closed the advert must not be passed on, or the player would leave the game by
  // dismissing it.
  EXPECT_FALSE(Lobby()->Quit_IsProcess);
  EXPECT_FALSE(device.QuitCalled);

  // Straight back from the table again: the next advert has not filled yet.
  Game().Engine().LoadScreen("NewMain");
  Game().Frames(1);
  BackToLobby();
  Game().Seconds(2);
  EXPECT_FALSE(ads->Showing());
  Game().BackKey();
  EXPECT_TRUE(Lobby()->Quit_IsProcess) << "with no advert the back key quits from the lobby";
}

TEST_F(LobbyWorld, LongScreenMovesTheTopBarDownAndTheCentredCardStaysInTheMiddle) {
  HeadlessGame::Config config;
  config.ScreenWidth = 1080;
  config.ScreenHeight = 2400;
  Open(config);
  // The canvas keeps its width of 720, so the scale is 1080 / 720 = 1.5 and the height becomes
  // 2400 / 1.5 = 1600.
  EXPECT_EQ(Game().Engine().CanvasSize(), (eng::Vec2{720, 1600}));
  EXPECT_EQ(Lobby()->TopUI->AnchoredPosition(), (eng::Vec2{0, -70}));
  EXPECT_FLOAT_EQ(Lobby()->LeftPosX, 360);
  EXPECT_NEAR(CanvasX(Card(0)), 0, 0.01);
  EXPECT_FLOAT_EQ(ScaleOf(Card(0)), 1);
}

TEST_F(LobbyWorld, AWindowThatChangesShapeKeepsTheCentredCardAndMovesTheTopBar) {
  Open();
  CentreCard(2);
  Game().Frames(1);
  struct Row {
    int width, height;
    float top_bar_y;
  };
  // Tall (long), back to the reference, then wider than the reference.
  for (const Row& r : {Row{1080, 2400, -70}, Row{720, 1280, 0}, Row{1000, 1280, 0}}) {
    Game().Platform().Dev().Width = r.width;
    Game().Platform().Dev().Height = r.height;
    Game().Frames(1);
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
    EXPECT_EQ(Lobby()->TopUI->AnchoredPosition().y, r.top_bar_y);
    // Compared with the live canvas instead of a fixed 360, so the check also holds for a window
    // whose canvas is wider.
    EXPECT_FLOAT_EQ(Lobby()->LeftPosX, Game().Engine().CanvasSize().x / 2);
    EXPECT_NEAR(CanvasX(Card(2)), 0, 0.01);
    EXPECT_FLOAT_EQ(ScaleOf(Card(2)), 1);
    // The neighbour is still at the lower limit, so the cards have kept their distance through the
    // resize.
    EXPECT_FLOAT_EQ(ScaleOf(Card(1)), 0.8f);
  }
}

TEST_F(LobbyWorld, HundredTableTripsLeaveNothingBehind) {
  Open();
  struct Counts {
    size_t nodes, tweens, timers, updating, keys;
    bool operator==(const Counts&) const = default;
  };
  // Takes all the totals at one moment; they cover the whole engine, not just the lobby, so
  // anything a screen leaves behind shows up in them.
  auto counts = [&] {
    return Counts{eng::Node::LiveCount(), eng::Tweens::ActiveCount(), eng::Timers::Count(),
                  Game().Engine().UpdatingCount(), BackKeyManager::Init()->Count()};
  };
  Counts first{};
  for (int trip = 1; trip <= 100; ++trip) {
    ASSERT_TRUE(Game().Press("BtnPlayNow")) << trip;
    ASSERT_EQ(Game().Screen(), "NewMain");
    EXPECT_EQ(MenuScene::Instance(), nullptr);
    EXPECT_FALSE(BackKeyManager::Init()->Contains("MenuScreen"));
    // A hook left behind would let a chip or achievement change at the table call into a lobby
    // that no longer exists.
    EXPECT_FALSE(Tombstone::GetHooks().RefreshRoomItem);
    EXPECT_FALSE(Tombstone::GetHooks().RefreshAchieveCount);
    Game().Frames(2);
    BackToLobby();
    Game().Frames(2);
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_EQ(BackKeyManager::Init()->Stack.back().Key, "MenuScreen");
    const auto keys = StackKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "MenuScreen"), 1);
    // The baseline is taken after the first trip, so things created once and kept for the run do
    // not count as leaks.
    if (trip == 1) first = counts();
  }
  Counts last = counts();
  // Compared exactly: a single node left behind per trip would make the last total 99 higher than
  // the first.
  EXPECT_EQ(last.nodes, first.nodes);
  EXPECT_EQ(last.tweens, first.tweens);
  // The long-lived services (time sync retries, the install-time record, the
  // local ad SDK) keep a few timers of their own that come and go; a screen
  // that leaked its timers would make the count grow.
  EXPECT_LE(last.timers, first.timers);
  EXPECT_EQ(last.updating, first.updating);
  EXPECT_EQ(last.keys, first.keys);
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
}

TEST_F(LobbyWorld, WorseClosesThePromptAndWritesToSupport) {
  Open();
  RateUsPanel* panel = RateUsPanel::Create(Lobby()->GetNode());
  ASSERT_NE(panel, nullptr);
  panel->DelayShow();
  Game().Frames(1);
  EXPECT_EQ(BackKeyManager::Init()->Stack.back().Key, "RateUsPanel");
  ASSERT_TRUE(Game().Press("BtnWorse"));
  EXPECT_EQ(Lobby()->GetNode()->FindDeep("RateUsPanel"), nullptr);
  EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
  // Writing to support does not count as a rating.
  EXPECT_FALSE(CommonSetting::Instance()->IsRated);
  const auto& urls = Game().Platform().Dev().OpenedUrls;
  ASSERT_EQ(urls.size(), 1u);
  const std::string prefix = "mailto:" + BuildSettings::Instance()->SupportEmail + "?subject=Brightfelt%20-%20Support%20";
  // A search that may match only at position 0, which makes it a test for how the address begins.
  EXPECT_EQ(urls[0].rfind(prefix, 0), 0u) << urls[0];
  // Checked separately from the prefix, leaving the version text between the two open.
  EXPECT_NE(urls[0].find("Headless&body="), std::string::npos) << urls[0];
}

// Nine starts on one saved store: the prompt on the 3rd and 6th, never after Rate.
TEST_F(LobbyWorld, RatingPromptOnEveryThirdStartOnceARunUntilRated) {
  // A folder of this run's own: the shared temp folder is used by every test at once.
  std::string pattern = (std::filesystem::temp_directory_path() / "bj-lobby-rating-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the string itself, so the path is read from
  // pattern only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  HeadlessGame::Config config;
  config.DataDir = dir.string();
  // Also copes with there being no lobby, where it reports no prompt.
  auto prompt = [&] { return Lobby() ? Lobby()->GetNode()->FindDeep("RateUsPanel") : nullptr; };
  // Twelve starts give four multiples of three. The prompt comes at 3, 6 and 9; at 12 it stays
  // away because Rate was pressed at 9.
  for (int start = 1; start <= 12; ++start) {
    Open(config);
    // Confirms that the launch count came through the shared folder, without which each start
    // would look like the first.
    ASSERT_EQ(PlayerData::Instance()->LaunchCountForVetch, start);
    const bool expected = start == 3 || start == 6 || start == 9;
    ASSERT_EQ(prompt() != nullptr, expected) << "start " << start;
    if (expected) {
      EXPECT_TRUE(GameRoot::Instance()->ShowLocalFullAd);
      Game().Frames(1);
      // Opened after the lobby, it closes first.
      EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "RateUsPanel"}));
      // Each appearance is left in a different way: Later at 3, the back key at 6, Rate at 9.
      if (start == 3) {
        ASSERT_TRUE(Game().Press("BtnLater"));
      } else if (start == 6) {
        Game().BackKey();
        EXPECT_FALSE(Lobby()->Quit_IsProcess);
      } else {
        ASSERT_TRUE(Game().Press("BtnRate"));
        EXPECT_TRUE(CommonSetting::Instance()->IsRated);
        EXPECT_EQ(Game().Platform().Dev().OpenedUrls,
                  std::vector<std::string>{BuildSettings::Instance()->StorePageUrl});
      }
      Game().Frames(1);
      EXPECT_EQ(prompt(), nullptr);
      EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
      // Later and the back key leave the player unrated, which is why the prompt may return three
      // starts on.
      EXPECT_EQ(CommonSetting::Instance()->IsRated, start == 9);
      // Back from the table in the same run: not again.
      ASSERT_TRUE(Game().Press("BtnPlayNow"));
      BackToLobby();
      EXPECT_EQ(prompt(), nullptr);
    }
    Game().Quit();
    Game().Frames(1);
    // The old world must be gone before Open builds the next one, since assigning to the pointer
    // would construct the new game while the old one still lived.
    game_.reset();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
