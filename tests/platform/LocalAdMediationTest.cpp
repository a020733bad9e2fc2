// Our local ad SDK: readiness on real time, the interstitial and rewarded-video
// overlays, their buttons, and the events they raise on the frame loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/LocalAdMediation.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "EngineFixture.h"

namespace {

using eng::LocalAdMediation;
using eng::Node;

// Length of one frame in seconds. Events land on whole frames, so the time checks below allow a
// tolerance of one and a half or two of these.
constexpr float kStep = 1.0f / 60;

// Registers a headless device and the ad SDK with the services and records the raised events in
// order. Tests move time on by running frames and then compare the recorded names, or the times at
// which they were raised.
class LocalAdMediationTest : public EngineFixture {
 protected:
  LocalAdMediationTest() : old_root_(eng::Assets::Root()) {
    eng::Assets::SetRoot(BJ_ASSETS_DIR);
    // Sprites loaded under another asset root must not be reused here, so they are dropped after
    // the root changes and again before it changes back.
    eng::Sprites::Clear();
    eng::Services::SetDevice(&platform_.GetDevice());
    eng::Services::SetAds(&ads_);
    ads_.SetEvents(Recorder());
    // Scaled time stands still all through: the adverts run on real time.
    eng::Time::SetTimeScale(0);
  }
  ~LocalAdMediationTest() override {
    // The services hold plain pointers to members of this fixture. They are reset in the
    // destructor's body, which runs before the members are destroyed.
    eng::Services::SetAds(nullptr);
    eng::Services::SetDevice(nullptr);
    eng::Sprites::Clear();
    eng::Assets::SetRoot(old_root_);
  }

  // Wires every handler used here to the event list under the event's own name. Failure handlers
  // also keep the code and the text.
  eng::AdEvents Recorder() {
    eng::AdEvents e;
    auto note = [this](const char* name) {
      return [this, name] { Note(name); };
    };
    auto note_failure = [this](const char* name) {
      // The latest failure overwrites the one before, so a test has to look at the code before it
      // causes another failure of a different kind.
      return [this, name](int code, const std::string& description) {
        Note(name);
        failure_code_ = code;
        failure_text_ = description;
      };
    };
    e.InitializationCompleted = note("InitializationCompleted");
    e.InterstitialReady = note("InterstitialReady");
    e.InterstitialOpened = note("InterstitialOpened");
    e.InterstitialClosed = note("InterstitialClosed");
    e.InterstitialLoadFailed = note_failure("InterstitialLoadFailed");
    e.InterstitialShowFailed = note_failure("InterstitialShowFailed");
    e.RewardedVideoAvailable = note("RewardedVideoAvailable");
    e.RewardedVideoUnavailable = note("RewardedVideoUnavailable");
    e.RewardedVideoOpened = note("RewardedVideoOpened");
    e.RewardedVideoClosed = note("RewardedVideoClosed");
    e.RewardedVideoShowFailed = note_failure("RewardedVideoShowFailed");
    e.RewardedVideoRewarded = note("RewardedVideoRewarded");
    return e;
  }
  void Note(const char* name) {
    // Every recorded event passes through here, so each test also checks that events arrive on the
    // thread that built the fixture.
    EXPECT_EQ(std::this_thread::get_id(), main_thread_) << name;
    events_.push_back(name);
    when_[name] = eng::Time::RealtimeSinceStartup();
  }
  // Runs frames until `event` was raised; returns the real seconds it took, or -1.
  double SecondsUntil(const std::string& event, double limit = 20) {
    double start = eng::Time::RealtimeSinceStartup();
    // Events recorded before the call do not count. If the event may have been raised already, the
    // caller has to ask the SDK first, as some tests do with IsRewardedVideoAvailable.
    size_t seen = events_.size();
    while (eng::Time::RealtimeSinceStartup() - start < limit) {
      Frames(1, kStep);
      for (size_t i = seen; i < events_.size(); ++i)
        if (events_[i] == event) return eng::Time::RealtimeSinceStartup() - start;
      seen = events_.size();
    }
    return -1;
  }
  // Turns seconds into whole frames: 1.9 s gives 114. Adding a half keeps a quotient just below
  // 114 from being cut to 113.
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5), kStep); }
  int Count(const std::string& event) const {
    int n = 0;
    for (auto& e : events_)
      if (e == event) ++n;
    return n;
  }
  // Hands the list over and leaves it empty, so the next check sees just what was raised since.
  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }
  Node* Overlay(const char* name) { return Engine().OverlayRoot()->Find(name); }
  std::string TextOf(Node* root, const char* child) {
    Node* n = root ? root->FindDeep(child) : nullptr;
    auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
    // A missing node or text gives a visible marker instead of a null access, so a failed
    // comparison tells what was wrong.
    return t ? t->GetText() : "<missing>";
  }
  // Stands for the game beneath an advert: its click count shows whether a tap got through the
  // overlay.
  eng::Button* ScreenButton() {
    Node* n = Node::Create("TableButton", Screen());
    n->SetSizeDelta({300, 120});
    n->AddComponent<eng::Image>();
    return n->AddComponent<eng::Button>();
  }

  eng::HeadlessPlatform platform_;
  LocalAdMediation ads_;
  std::vector<std::string> events_;
  std::map<std::string, double> when_;  // real time of each event's latest raise
  int failure_code_ = 0;
  std::string failure_text_;

 private:
  std::thread::id main_thread_ = std::this_thread::get_id();
  std::string old_root_;
};

TEST_F(LocalAdMediationTest, InterstitialIsReadyOneRealSecondAfterTheRequest) {
  ads_.Init("key");
  ads_.SetNetworkTracking(true);
  EXPECT_TRUE(events_.empty());  // nothing is raised outside the frame loop
  Frames(1, kStep);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"InitializationCompleted"});
  ads_.LoadInterstitial();
  ads_.LoadInterstitial();  // a second request while loading changes nothing
  // 59 frames of 1/60 s stop just short of the loading second, and the single frame below
  // completes it.
  Frames(59, kStep);
  EXPECT_FALSE(ads_.IsInterstitialReady());
  EXPECT_EQ(Count("InterstitialReady"), 0);
  Frames(1, kStep);
  EXPECT_TRUE(ads_.IsInterstitialReady());
  EXPECT_EQ(Count("InterstitialReady"), 1);
  // Two more seconds would be enough for another load, so the count also shows that the repeated
  // request was not queued.
  Seconds(2);
  EXPECT_EQ(Count("InterstitialReady"), 1);
  EXPECT_TRUE(ads_.NetworkTracking());
}

TEST_F(LocalAdMediationTest, InterstitialCoversTheGameUntilItsCloseButtonIsPressed) {
  eng::Button* table_button = ScreenButton();
  ads_.Init("key");
  ads_.LoadInterstitial();
  ASSERT_GT(SecondsUntil("InterstitialReady"), 0);
  TakeEvents();

  ads_.ShowInterstitial();
  // Showing clears the ready flag at once, but the opened event waits for the next frame.
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(ads_.IsInterstitialReady());
  Frames(1, kStep);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"InterstitialOpened"});

  Node* overlay = Overlay("LocalInterstitial");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Size(), eng::Vec2(720, 1280));
  ASSERT_NE(overlay->FindDeep("Blocker"), nullptr);
  EXPECT_EQ(overlay->FindDeep("Blocker")->Size(), eng::Vec2(720, 1280));
  EXPECT_EQ(TextOf(overlay, "House"), "Brightfelt Games");
  Node* card = overlay->FindDeep("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Position().xy(), eng::Vec2(0, 0));
  EXPECT_NE(card->GetComponent<eng::Image>()->GetSprite(), nullptr);  // the atlas is there

  // The table below is covered; taps on it are swallowed.
  EXPECT_FALSE(Engine().CanPress("TableButton"));
  // One tap in the middle and one out near a corner: the blocker fills the canvas, so both are
  // caught, and neither takes the advert down.
  Engine().InjectTap({0, 0});
  Engine().InjectTap({-300, 500});
  Frames(1, kStep);
  EXPECT_EQ(table_button->Clicks, 0);
  EXPECT_EQ(Overlay("LocalInterstitial"), overlay);

  // The close button unlocks after two real seconds.
  Seconds(1.9);
  // Two single frames and 114 more make about 1.93 s since the show, so the button is still
  // locked. The 0.2 s below takes it past two seconds.
  EXPECT_FALSE(Engine().PressButton("AdCloseButton"));
  EXPECT_NE(TextOf(overlay, "Label"), "Close");
  Seconds(0.2);
  EXPECT_EQ(TextOf(overlay, "Label"), "Close");
  TakeEvents();
  ASSERT_TRUE(Engine().PressButton("AdCloseButton"));
  Frames(1, kStep);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"InterstitialClosed"});
  EXPECT_EQ(Overlay("LocalInterstitial"), nullptr);
  EXPECT_FALSE(ads_.Showing());
  // With the overlay gone the button beneath can be pressed again, and the click is counted after
  // a frame.
  EXPECT_TRUE(Engine().PressButton("TableButton"));
  Frames(1, kStep);
  EXPECT_EQ(table_button->Clicks, 1);
}

TEST_F(LocalAdMediationTest, ShowingWhatIsNotReadyFailsWithACode) {
  ads_.Init("key");
  ads_.ShowInterstitial();
  ads_.ShowRewardedVideo();
  Frames(1, kStep);
  EXPECT_EQ(Count("InterstitialShowFailed"), 1);
  EXPECT_EQ(Count("RewardedVideoShowFailed"), 1);
  EXPECT_EQ(failure_code_, LocalAdMediation::NotReadyCode);
  EXPECT_FALSE(failure_text_.empty());
  // A failed show builds no overlay.
  EXPECT_EQ(Engine().OverlayRoot()->ChildCount(), 0u);

  // One advert at a time.
  ads_.LoadInterstitial();
  // The interstitial loads in one second and the video needs three, so both are ready when the
  // wait ends and the second show fails for no other reason than the running video.
  ASSERT_GT(SecondsUntil("RewardedVideoAvailable"), 0);
  ads_.ShowRewardedVideo();
  ads_.ShowInterstitial();
  Frames(1, kStep);
  EXPECT_EQ(Count("InterstitialShowFailed"), 2);
  EXPECT_EQ(failure_code_, LocalAdMediation::AlreadyShowingCode);
  EXPECT_TRUE(ads_.IsInterstitialReady());  // not spent by the failed show
  EXPECT_EQ(Engine().OverlayRoot()->ChildCount(), 1u);
}

TEST_F(LocalAdMediationTest, RewardedVideoCountsDownFiveSecondsThenRewards) {
  ads_.Init("key");
  double first = SecondsUntil("RewardedVideoAvailable");
  EXPECT_NEAR(first, 3.0, 1.5 * kStep);
  ASSERT_TRUE(ads_.IsRewardedVideoAvailable());
  TakeEvents();

  ads_.ShowRewardedVideo();
  EXPECT_FALSE(ads_.IsRewardedVideoAvailable());
  Frames(1, kStep);
  // The order matters here: the video is reported as spent before it is reported as opened.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"RewardedVideoUnavailable", "RewardedVideoOpened"}));
  Node* overlay = Overlay("LocalRewardedVideo");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(TextOf(overlay, "House"), "Brightfelt Games");
  EXPECT_EQ(TextOf(overlay, "Countdown"), "5");
  EXPECT_TRUE(Engine().CanPress("AdVideoClose"));
  Seconds(1.5);
  // The countdown rounds up: with about 3.5 s left it shows 4, and with a tenth of a second left
  // it still shows 1.
  EXPECT_EQ(TextOf(overlay, "Countdown"), "4");
  Seconds(3.4);  // 4.9 s in
  EXPECT_EQ(TextOf(overlay, "Countdown"), "1");
  EXPECT_TRUE(events_.empty());
  // Six frames for the missing tenth and one more, which carries the video past its fifth second.
  Seconds(0.1 + kStep);
  // Watching to the end raises the reward first and the close after it, with no button pressed.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"RewardedVideoRewarded", "RewardedVideoClosed"}));
  Frames(1, kStep);
  EXPECT_EQ(Overlay("LocalRewardedVideo"), nullptr);

  // Available again ten real seconds after the video.
  ASSERT_GT(SecondsUntil("RewardedVideoAvailable"), 0);
  // The recorded times are compared, not the value SecondsUntil returned, because another frame
  // has run between the close and the start of that wait.
  EXPECT_NEAR(when_["RewardedVideoAvailable"] - when_["RewardedVideoClosed"], 10.0, 1.5 * kStep);
  EXPECT_EQ(Count("RewardedVideoRewarded"), 0);
}

TEST_F(LocalAdMediationTest, ClosingAVideoEarlyGivesNoReward) {
  ads_.Init("key");
  ASSERT_GT(SecondsUntil("RewardedVideoAvailable"), 0);
  ads_.ShowRewardedVideo();
  // Two of the five seconds are watched before the close button is pressed.
  Seconds(2);
  TakeEvents();
  ASSERT_TRUE(Engine().PressButton("AdVideoClose"));
  Frames(1, kStep);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"RewardedVideoClosed"});
  // Runs past the moment the countdown would have ended, so a reward that was still pending would
  // show up.
  Seconds(5);
  EXPECT_EQ(Count("RewardedVideoRewarded"), 0);
  EXPECT_EQ(Engine().OverlayRoot()->ChildCount(), 0u);
  ASSERT_GT(SecondsUntil("RewardedVideoAvailable"), 0);
  EXPECT_NEAR(when_["RewardedVideoAvailable"] - when_["RewardedVideoClosed"], 10.0, 1.5 * kStep);
}

TEST_F(LocalAdMediationTest, AnAdvertTakesTheBackKeyClosingOnlyWhatCanBeClosed) {
  int heard = 0;  // the back key as the game's handlers see it, after the SDK's update
  Engine().AddFrameHook([&heard] {
    if (eng::Input::BackKeyReleased()) ++heard;
  });
  auto back = [this] {
    // The key is queued, and the frame that follows passes it first to the SDK and then to the
    // hook.
    eng::Input::QueueBackKey();
    Frames(1, kStep);
  };
  back();
  EXPECT_EQ(heard, 1) << "with no advert the game hears it";

  ads_.Init("key");
  ads_.LoadInterstitial();
  ASSERT_GT(SecondsUntil("InterstitialReady"), 0);
  ads_.ShowInterstitial();
  Frames(1, kStep);
  TakeEvents();
  back();  // the close button is still locked: swallowed
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(ads_.Showing());
  Seconds(2.1);
  back();  // unlocked: closes
  EXPECT_EQ(heard, 1);
  // The advert counts as gone within the frame that handled the key. Its closed event is checked
  // one frame later.
  EXPECT_FALSE(ads_.Showing());
  Frames(1, kStep);
  EXPECT_EQ(Count("InterstitialClosed"), 1);

  // The video becomes available three seconds after Init, which may have passed during the
  // interstitial. SecondsUntil would then wait for an event that has already been raised.
  ASSERT_TRUE(ads_.IsRewardedVideoAvailable() || SecondsUntil("RewardedVideoAvailable") > 0);
  ads_.ShowRewardedVideo();
  Seconds(1);
  TakeEvents();
  back();  // the video's close button shows at once: closed early, no reward
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(ads_.Showing());
  Frames(1, kStep);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"RewardedVideoClosed"});
  back();
  // Five presses were made, and the game heard the first and the last, when no advert was up.
  EXPECT_EQ(heard, 2);
}

TEST_F(LocalAdMediationTest, TheNextInterstitialFillsOnlyAfterTheFillDelay) {
  ads_.SetFillDelay(120);
  ads_.Init("key");
  ads_.LoadInterstitial();
  // The first interstitial is not held back by the fill delay and takes just the normal loading
  // time.
  ASSERT_NEAR(SecondsUntil("InterstitialReady"), LocalAdMediation::InterstitialLoadSeconds, 2 * kStep);
  ads_.ShowInterstitial();
  Seconds(2.1);
  ASSERT_TRUE(Engine().PressButton("AdCloseButton"));
  Frames(1, kStep);
  // The delay counts from the opening of the last interstitial, not from its close or from the new
  // request.
  const double shown = when_["InterstitialOpened"];
  ads_.LoadInterstitial();  // as the game does after every close
  // The limit is raised from the default 20 seconds because nearly two minutes of the delay are
  // still to come.
  double waited = SecondsUntil("InterstitialReady", 200);
  ASSERT_GT(waited, 0);
  EXPECT_NEAR(when_["InterstitialReady"] - shown, 120, 2 * kStep);
}

TEST_F(LocalAdMediationTest, TextsComeFromTheGameAndTheCloseButtonKeepsItsOwnSize) {
  std::map<std::string, std::string> german = {{LocalAdMediation::HouseKey, "Haus"},
                                               {LocalAdMediation::InterstitialKey, "Spiele mehr"},
                                               {LocalAdMediation::VideoKey, "Bis zum Ende"},
                                               {LocalAdMediation::CloseKey, "Schließen"},
                                               {LocalAdMediation::CloseInKey, "Schließen ({0})"}};
  // The lookup gets the SDK's own text as the fallback and returns it for a key the map lacks.
  ads_.SetTextLookup([&german](const std::string& key, const std::string& fallback) {
    auto found = german.find(key);
    return found == german.end() ? fallback : found->second;
  });
  ads_.Init("key");
  ads_.LoadInterstitial();
  ASSERT_GT(SecondsUntil("InterstitialReady"), 0);
  ads_.ShowInterstitial();
  Frames(1, kStep);
  Node* overlay = Overlay("LocalInterstitial");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(TextOf(overlay, "House"), "Haus");
  EXPECT_EQ(TextOf(overlay, "Advert"), "Spiele mehr");
  // The placeholder takes the seconds left until the button unlocks, rounded up: one frame after
  // the show that is 2.
  EXPECT_EQ(TextOf(overlay, "Label"), "Schließen (2)");
  Node* close = overlay->FindDeep("AdCloseButton");
  ASSERT_NE(close, nullptr);
  eng::SpritePtr sprite = close->GetComponent<eng::Image>()->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name, "btn_close");
  // The size must match the sprite although the translated label is longer than the English one.
  EXPECT_EQ(close->Size(), eng::Vec2(sprite->Width(), sprite->Height()))
      << "drawn at its own size, not stretched";
  Seconds(2.1);
  EXPECT_EQ(TextOf(overlay, "Label"), "Schließen");
  ASSERT_TRUE(Engine().PressButton("AdCloseButton"));
  Frames(1, kStep);

  ASSERT_TRUE(ads_.IsRewardedVideoAvailable() || SecondsUntil("RewardedVideoAvailable") > 0);
  ads_.ShowRewardedVideo();
  Frames(1, kStep);
  Node* video = Overlay("LocalRewardedVideo");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(TextOf(video, "Advert"), "Bis zum Ende");
  // The video can be closed from the start, so its label has no countdown in it.
  EXPECT_EQ(TextOf(video, "Label"), "Schließen");
}

TEST_F(LocalAdMediationTest, PauseStopsTheClock) {
  ads_.Init("key");
  ads_.LoadInterstitial();
  Seconds(0.5);
  ads_.OnPause(true);
  // Three seconds would finish the load and also bring up the video if the clock ran on during the
  // pause.
  Seconds(3);
  EXPECT_FALSE(ads_.IsInterstitialReady());
  EXPECT_FALSE(ads_.IsRewardedVideoAvailable());
  ads_.OnPause(false);
  // Half of the loading second had passed before the pause and is kept, so the other half remains.
  EXPECT_NEAR(SecondsUntil("InterstitialReady"), 0.5, 1.5 * kStep);
}

TEST_F(LocalAdMediationTest, WithoutTheAtlasTheOverlayUsesPlainColours) {
  auto empty = std::filesystem::temp_directory_path() / "bj_ads_no_assets";
  std::filesystem::create_directories(empty);
  eng::Assets::SetRoot(empty.string());
  // The sprites have to go after the root changes, or ones loaded earlier could still be found and
  // the missing atlas would not show.
  eng::Sprites::Clear();
  eng::LogCapture log;
  ads_.Init("key");
  ads_.LoadInterstitial();
  ASSERT_GT(SecondsUntil("InterstitialReady"), 0);
  ads_.ShowInterstitial();
  Frames(1, kStep);
  Node* overlay = Overlay("LocalInterstitial");
  ASSERT_NE(overlay, nullptr);
  auto* card = overlay->FindDeep("Card")->GetComponent<eng::Image>();
  EXPECT_EQ(card->GetSprite(), nullptr);
  // Without a sprite the card falls back to a nearly opaque colour, so it still covers what lies
  // behind it. The missing atlas is not logged as an error either.
  EXPECT_GT(card->GetColor().a, 0.9f);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "atlas"));
  Seconds(2.1);
  // The close button has to work without its picture, or the advert could not be closed by a tap.
  EXPECT_TRUE(Engine().PressButton("AdCloseButton"));
  Frames(1, kStep);
  EXPECT_EQ(Count("InterstitialClosed"), 1);
  std::filesystem::remove_all(empty);
}

TEST_F(LocalAdMediationTest, AnOverlayTakenDownFromOutsideCountsAsClosed) {
  ads_.Init("key");
  ASSERT_GT(SecondsUntil("RewardedVideoAvailable"), 0);
  ads_.ShowRewardedVideo();
  Frames(1, kStep);
  TakeEvents();
  // Destroys the node directly, without the close button or the SDK. The SDK has to notice on the
  // next frame, raise the close without a reward and stop showing.
  Overlay("LocalRewardedVideo")->Destroy();
  Frames(1, kStep);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"RewardedVideoClosed"});
  EXPECT_FALSE(ads_.Showing());
}

}  // namespace
