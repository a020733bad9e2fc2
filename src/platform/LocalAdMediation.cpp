/*
 * Plays house adverts on the engine's overlay and reports them as an ad network would. Load, show
 * and close calls change the state at once but only queue their events; Update delivers them, so a
 * handler does not run inside the call that caused it. Update also drives everything timed: it
 * advances the clock, handles the back key, makes due adverts available and refreshes the one on
 * screen. One advert can be shown at a time, with shown_ naming its kind and overlay_ holding its
 * nodes.
 */
#include "platform/LocalAdMediation.h"

#include <cmath>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace eng {
namespace {

constexpr const char* kHouse = "Brightfelt Games";
constexpr const char* kInterstitialText = "Pull up a chair at our other tables.\nNew card games from Brightfelt Games, free to play.";
constexpr const char* kVideoText = "Watch to the end for your reward.";
constexpr const char* kCloseText = "Close";
constexpr const char* kCloseInText = "Close ({0})";
constexpr Color kBlockerColor{0.02f, 0.05f, 0.04f, 0.88f};
constexpr Color kCardColor{0.10f, 0.30f, 0.20f, 1};
constexpr Color kGold{1.0f, 0.86f, 0.45f, 1};
constexpr Color kButtonColor{0.85f, 0.25f, 0.22f, 1};
constexpr Vec2 kPlainButtonSize{64, 64};  // without the atlas
constexpr Vec2 kCloseCorner{-52, -52};      // from the card's top-right corner

// Sprites only when the atlas is there; asking for a missing atlas logs an error each time.
SpritePtr CommonSprite(const char* name) {
  // A null result is a normal answer here: the close button and the card then use a plain colour.
  if (!Sprites::IsAtlasLoaded("Common") && Assets::ListFiles("Sprites/Common", ".png").empty()) return nullptr;
  return Sprites::Get("Common", name);
}

Node* Stretched(const char* name, Node* parent) {
  Node* n = Node::Create(name, parent);
  n->SetAnchors({0, 0}, {1, 1});
  n->SetSizeDelta({0, 0});
  return n;
}

Text* Label(const char* name, Node* parent, Vec2 pos, Vec2 size, const std::string& text, float font_size) {
  Node* n = Node::Create(name, parent);
  n->SetAnchoredPosition(pos);
  n->SetSizeDelta(size);
  auto* t = n->AddComponent<Text>();
  t->SetText(text);
  t->FontSize = font_size;
  t->Wrap = true;
  return t;
}

}  // namespace

// The overlay's buttons call back into this object, so the overlay must not outlive it.
LocalAdMediation::~LocalAdMediation() {
  if (Node* n = overlay_.Get()) n->Destroy();
}

// Everything reported to the game goes through this queue, in the order raised.
void LocalAdMediation::Raise(std::function<void(AdEvents&)> event) { queued_.push_back(std::move(event)); }

// An empty text from the lookup counts as missing, so a gap in a translation still shows the
// fallback.
std::string LocalAdMediation::Localised(const char* key, const std::string& fallback) const {
  if (!lookup_) return fallback;
  std::string text = lookup_(key, fallback);
  return text.empty() ? fallback : text;
}

// The round close button in the card's corner at its own size (a stretched
// sprite blurs); its caption ("Label") stands to its left.
Node* LocalAdMediation::CloseButton(Node* card, const char* name, const std::string& caption) {
  Node* close = Node::Create(name, card);
  close->SetAnchors({1, 1}, {1, 1});
  close->SetAnchoredPosition(kCloseCorner);
  auto* img = close->AddComponent<Image>();
  if (SpritePtr sprite = CommonSprite("btn_close")) {
    img->SetSprite(sprite);
    img->SetNativeSize();
  } else {
    close->SetSizeDelta(kPlainButtonSize);
    img->SetColor(kButtonColor);
  }
  // ShowInterstitial finds this node again by the name "Label" to write the countdown into it.
  eng::Text* label = Label("Label", close, {-150, 0}, {220, 60}, caption, 28);
  label->Align = TextAlign::Right;
  label->SetColor(kGold);
  return close;
}

// The code and description are captured by value, because the event runs later, when the caller's
// strings are gone. The handler is tested when the event runs, since the game may not have set it.
void LocalAdMediation::RaiseShowFailed(bool video, int code, const std::string& description) {
  Log::Warning((video ? "rewarded video show failed: " : "interstitial show failed: ") + description);
  if (video) {
    Raise([code, description](AdEvents& e) {
      if (e.RewardedVideoShowFailed) e.RewardedVideoShowFailed(code, description);
    });
  } else {
    Raise([code, description](AdEvents& e) {
      if (e.InterstitialShowFailed) e.InterstitialShowFailed(code, description);
    });
  }
}

void LocalAdMediation::Init(const std::string& app_key) {
  if (initialized_) return;
  initialized_ = true;
  Log::Info("local ads: started (" + std::to_string(app_key.size()) + "-character key)");
  // The first video is only scheduled here; Update makes it available. An Init at clock 0 gives a
  // video at 3.
  video_pending_ = true;
  video_available_at_ = clock_ + FirstVideoSeconds;
  Raise([](AdEvents& e) {
    if (e.InitializationCompleted) e.InitializationCompleted();
  });
}

void LocalAdMediation::LoadInterstitial() {
  // Asking again while loading doesn't restart the wait, and asking while one is ready does
  // nothing.
  if (interstitial_ready_ || interstitial_loading_) return;
  interstitial_loading_ = true;
  interstitial_ready_at_ = clock_ + InterstitialLoadSeconds;
}

// The order decides which code is reported: with nothing ready it is NotReadyCode, even if an
// advert is on screen. A refusal leaves the ready flags alone, so a ready advert can be shown
// later.
bool LocalAdMediation::CanShow(bool video) {
  if (video ? !video_available_ : !interstitial_ready_) {
    RaiseShowFailed(video, NotReadyCode, video ? "no rewarded video available" : "no interstitial ready");
    return false;
  }
  if (Showing()) {
    RaiseShowFailed(video, AlreadyShowingCode, "an advert is already showing");
    return false;
  }
  if (!Engine::Current()) {
    RaiseShowFailed(video, NoEngineCode, "no engine to show the advert on");
    return false;
  }
  return true;
}

// Needs a current engine, which CanShow has checked. Returns the root, whose destruction takes the
// whole advert down, and passes the card back for the caller to fill.
Node* LocalAdMediation::BuildOverlay(const std::string& name, Node** card) {
  Node* root = Stretched(name.c_str(), Engine::Current()->OverlayRoot());
  root->SetAsLastSibling();
  // The blocker takes every tap on the canvas, so nothing below can be pressed.
  auto* blocker = Stretched("Blocker", root)->AddComponent<Image>();
  blocker->SetSprite(CommonSprite("white"));
  blocker->SetColor(kBlockerColor);

  Node* c = Node::Create("Card", root);
  c->SetSizeDelta({600, 820});
  auto* panel = c->AddComponent<Image>();
  if (SpritePtr bg = CommonSprite("panel_bg")) {
    panel->SetSprite(bg);
    panel->ImageType = Image::Type::Sliced;
    for (float& b : panel->Border) b = 24;
  } else {
    panel->SetColor(kCardColor);
  }
  eng::Text* house = Label("House", c, {0, 280}, {540, 80}, Localised(HouseKey, kHouse), 48);
  house->Bold = true;
  house->SetColor(kGold);
  *card = c;
  return root;
}

void LocalAdMediation::ShowInterstitial() {
  if (!CanShow(false)) return;
  // Spent as soon as it is shown; the next one needs another LoadInterstitial.
  interstitial_ready_ = false;
  Node* card = nullptr;
  overlay_ = BuildOverlay("LocalInterstitial", &card);
  Label("Advert", card, {0, 60}, {520, 360}, Localised(InterstitialKey, kInterstitialText), 34);

  Node* close = CloseButton(card, "AdCloseButton", "");
  auto* button = close->AddComponent<Button>();
  button->SetInteractable(false);  // unlocked after CloseUnlockSeconds
  button->OnClick = [this] { CloseInterstitial(); };
  Node* label = close->Find("Label");
  close_button_ = close;
  close_label_ = label;

  shown_ = Shown::Interstitial;
  shown_at_ = clock_;
  // The fill delay counts from showing, not from closing.
  last_interstitial_at_ = clock_;
  // Fills in the caption at once, so the first frame already reads "Close (2)".
  UpdateShown();
  Log::Info("local ads: interstitial shown");
  Raise([](AdEvents& e) {
    if (e.InterstitialOpened) e.InterstitialOpened();
  });
}

void LocalAdMediation::CloseInterstitial() {
  // A second call finds None and does nothing, so one advert raises one closed event.
  if (shown_ != Shown::Interstitial) return;
  shown_ = Shown::None;
  if (Node* n = overlay_.Get()) n->Destroy();
  overlay_ = NodeRef();
  Log::Info("local ads: interstitial closed");
  Raise([](AdEvents& e) {
    if (e.InterstitialClosed) e.InterstitialClosed();
  });
}

void LocalAdMediation::ShowRewardedVideo() {
  if (!CanShow(true)) return;
  // Stays false until EndVideo has scheduled the next video and its wait has run.
  video_available_ = false;
  Node* card = nullptr;
  overlay_ = BuildOverlay("LocalRewardedVideo", &card);
  Label("Advert", card, {0, 170}, {520, 160}, Localised(VideoKey, kVideoText), 34);
  eng::Text* count = Label("Countdown", card, {0, -20}, {520, 140}, "", 64);
  count->Bold = true;
  count->SetColor(kGold);
  countdown_ = count->GetNode();

  Node* close = CloseButton(card, "AdVideoClose", Localised(CloseKey, kCloseText));
  // Unlike the interstitial's button, this one works from the start; closing early just forfeits
  // the reward.
  close->AddComponent<Button>()->OnClick = [this] { EndVideo(false); };
  close_button_ = close;

  shown_ = Shown::Video;
  shown_at_ = clock_;
  UpdateShown();
  Log::Info("local ads: rewarded video shown");
  // The game hears that no further video is available before it hears that this one opened.
  Raise([](AdEvents& e) {
    if (e.RewardedVideoUnavailable) e.RewardedVideoUnavailable();
  });
  Raise([](AdEvents& e) {
    if (e.RewardedVideoOpened) e.RewardedVideoOpened();
  });
}

void LocalAdMediation::EndVideo(bool rewarded) {
  if (shown_ != Shown::Video) return;
  shown_ = Shown::None;
  if (Node* n = overlay_.Get()) n->Destroy();
  overlay_ = NodeRef();
  // The wait counts from the end of the video: shown at 20 and watched until 25, the next is
  // available at 35.
  video_pending_ = true;
  video_available_at_ = clock_ + NextVideoSeconds;
  Log::Info(rewarded ? "local ads: rewarded video watched" : "local ads: rewarded video closed early");
  // Queued before the closed event, so a game that settles up on closing already knows of the
  // reward.
  if (rewarded) {
    Raise([](AdEvents& e) {
      if (e.RewardedVideoRewarded) e.RewardedVideoRewarded();
    });
  }
  Raise([](AdEvents& e) {
    if (e.RewardedVideoClosed) e.RewardedVideoClosed();
  });
}

void LocalAdMediation::UpdateShown() {
  if (shown_ == Shown::None) return;
  double elapsed = clock_ - shown_at_;
  // The close functions cope with an overlay that is already gone, and going through them keeps
  // the state and events the same as for a normal close.
  if (!overlay_.Alive()) {
    // Someone else took the overlay down (the engine went away): it counts as closed.
    if (shown_ == Shown::Interstitial) {
      CloseInterstitial();
    } else {
      EndVideo(false);
    }
    return;
  }
  if (shown_ == Shown::Interstitial) {
    auto* button = close_button_ ? close_button_->GetComponent<Button>() : nullptr;
    bool unlocked = elapsed >= CloseUnlockSeconds;
    if (button && unlocked && !button->Interactable()) button->SetInteractable(true);
    if (Node* l = close_label_.Get()) {
      // Rounds up, so the caption counts whole seconds still to wait: 0.5 s in, 1.5 remain and it
      // shows 2; at 1.2 s it shows 1.
      int wait = static_cast<int>(std::ceil(CloseUnlockSeconds - elapsed));
      l->GetComponent<eng::Text>()->SetText(unlocked ? Localised(CloseKey, kCloseText)
                                                     : Format(Localised(CloseInKey, kCloseInText), wait));
    }
    return;
  }
  double remaining = VideoSeconds - elapsed;
  // The small tolerance absorbs the rounding error of a clock summed from many frame times.
  // Returning here means "0" is never shown: with 0.4 s left the countdown still reads 1.
  if (remaining <= 1e-6) {
    EndVideo(true);
    return;
  }
  if (Node* c = countdown_.Get()) c->GetComponent<eng::Text>()->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
}

void LocalAdMediation::TakeBackKey() {
  // Without an advert the key is left untouched for the game.
  if (!Showing() || !Input::BackKeyReleased()) return;
  // Nothing below the advert hears it.
  Input::ConsumeBackKey();
  auto* button = close_button_ ? close_button_->GetComponent<Button>() : nullptr;
  // During an interstitial's first two seconds the key is used up but closes nothing.
  if (!button || !button->Interactable()) return;
  if (shown_ == Shown::Interstitial) {
    CloseInterstitial();
  } else {
    EndVideo(false);
  }
}

void LocalAdMediation::Update(float unscaled_dt) {
  // While paused the clock stands still, so every wait and countdown freezes, yet queued events
  // are still delivered.
  if (!paused_ && unscaled_dt > 0) clock_ += unscaled_dt;
  TakeBackKey();
  // No fill until the delay after the last interstitial has run.
  double fill_at = last_interstitial_at_ < 0 ? 0 : last_interstitial_at_ + fill_delay_;
  // Both waits must be over. Loaded at clock 10 after an interstitial shown at 5, it is loaded at
  // 11 but, with a fill delay of 180, ready only at 185.
  if (interstitial_loading_ && clock_ >= interstitial_ready_at_ - 1e-6 && clock_ >= fill_at - 1e-6) {
    interstitial_loading_ = false;
    interstitial_ready_ = true;
    Raise([](AdEvents& e) {
      if (e.InterstitialReady) e.InterstitialReady();
    });
  }
  if (video_pending_ && clock_ >= video_available_at_ - 1e-6) {
    video_pending_ = false;
    video_available_ = true;
    Raise([](AdEvents& e) {
      if (e.RewardedVideoAvailable) e.RewardedVideoAvailable();
    });
  }
  // Comes before the delivery below, so an advert that ends in this frame is reported in this
  // frame.
  UpdateShown();
  // Only what was raised so far: a handler that shows or loads again is answered next frame.
  if (queued_.empty()) return;
  // Taking the queue away first lets handlers raise new events without disturbing this loop. The
  // clear() is needed because a moved-from container's contents are unspecified.
  auto due = std::move(queued_);
  queued_.clear();
  AdEvents events = events_;  // a handler may replace them
  for (auto& event : due) event(events);
}

}  // namespace eng
