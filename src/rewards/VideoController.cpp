/*
 * Switches the video button and its television between two states. OnVideoPlayAbleChange is the
 * way into both: it stops the pending timers and tweens, then either enables the button and
 * schedules the pop-in and the pulse, or greys the button and hides the television. A state needs
 * both an available video and a watch count below the day's limit to be the enabled one. Update
 * follows the limit alone, writing the countdown while it is reached and the usual text once it is
 * lifted.
 */
#include "rewards/VideoController.h"

#include "core/Sound.h"
#include "data/PlayerData.h"
#include "data/XmlConfigManager.h"
#include <cmath>

#include <fmt/format.h>

#include "core/LanguageService.h"
#include "data/GameData.h"
#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "rewards/AdMediationHelper.h"
#include "shell/GameRoot.h"

namespace {
VideoController* g_instance = nullptr;

// Read afresh at each call, so a changed count or limit needs no notice. With a limit of 3, counts
// 0 to 2 leave videos and 3 does not.
bool VideosLeftToday() {
  return PlayerData::Instance()->VideoWatchCount < XmlConfigManager::Instance()->XmlConfig.VideoPlayCount;
}
}  // namespace

VideoController* VideoController::Instance() { return g_instance; }

void VideoController::Awake() {
  g_instance = this;
  eng::Node* root = GetNode();
  if (eng::Node* n = eng::Layout::Require(root, "BtnVideo", root->Name())) {
    BtnVideo = n->GetComponent<eng::Button>();
    if (BtnVideo) BtnVideo->OnClick = [this] { OnClick(); };
  }
  VideoTv = eng::Layout::Require(root, "VideoTv", root->Name());
  if (eng::Node* n = root->FindDeep("VideoText")) VideoText = n->GetComponent<eng::Text>();
  if (BtnVideo) BtnVideo->SetInteractable(false);
  if (eng::Node* tv = VideoTv.Get()) tv->SetActive(false);
  AdMediationHelper* ads = AdMediationHelper::Instance();
  // Availability may have been settled before this button existed, so it is read once here.
  OnVideoPlayAbleChange(ads && ads->videoEnable);
}

void VideoController::OnDestroy() {
  // A later instance may have registered in its own Awake; its registration must survive this
  // one's end.
  if (g_instance == this) g_instance = nullptr;
}

std::vector<std::string> VideoController::UntilArgs(double remaining_seconds) {
  // Rounded up, so zeros appear only when no time is left; a negative time counts as 0. 90061.2
  // seconds become 90062, which gives "25", "01", "02".
  auto total = static_cast<int64_t>(std::ceil(std::max(0.0, remaining_seconds)));
  return {fmt::format("{:02}", total / 3600), fmt::format("{:02}", total / 60 % 60), fmt::format("{:02}", total % 60)};
}

void VideoController::Update() {
  // The next video day can start while the panel is open.
  if (!VideosLeftToday())
    if (GameRoot* root = GameRoot::Instance(); root && root->IsNewDay()) {
      AdMediationHelper* ads = AdMediationHelper::Instance();
      OnVideoPlayAbleChange(ads && ads->videoEnable);
    }
  // The limit is tested again after the day check, so a count lowered there restores the text in
  // the same frame.
  if (VideosLeftToday()) {
    if (limit_shown_) {
      limit_shown_ = false;
      if (VideoText) VideoText->SetText(LanguageService::Instance()->GetFromFile("UI", "Store.Video", "Store.Video"));
    }
    return;
  }
  // It starts 24 hours after this one did.
  double remaining = static_cast<double>(GameData::Instance()->OpenDateTime.Ticks() + eng::DateTime::TicksPerDay -
                                         eng::DateTime::Now().Ticks()) /
                     static_cast<double>(eng::DateTime::TicksPerSecond);
  limit_shown_ = true;
  if (VideoText)
    VideoText->SetText(
        LanguageService::Instance()->GetFromFile("UI", "Video.LimitUntil", "Video.LimitUntil", UntilArgs(remaining)));
}

bool VideoController::TvShown() const {
  eng::Node* tv = VideoTv.Get();
  return tv && tv->ActiveSelf();
}

void VideoController::StopTv() {
  eng::Timers::Cancel(show_timer_);
  eng::Timers::Cancel(loop_timer_);
  show_timer_ = loop_timer_ = 0;
  // Must be cleared before the kills below: completing a pulse runs its callback, which would
  // otherwise start the next one.
  looping_ = false;
  if (BtnVideo) eng::Tweens::KillAll(BtnVideo->GetNode(), true);
  if (eng::Node* tv = VideoTv.Get()) {
    eng::Tweens::KillAll(tv, true);
    // A growing pulse that was completed leaves the scale at 1.08.
    tv->SetLocalScale({1, 1, 1});
  }
}

void VideoController::OnVideoPlayAbleChange(bool enable) {
  StopTv();
  eng::Node* tv = VideoTv.Get();
  if (VideosLeftToday() && enable) {
    SetButtonShown(true);
    show_timer_ = eng::Timers::After(TvShowDelay, [this] { PlayOnce(); }, true, GetNode());
    loop_timer_ = eng::Timers::After(TvLoopDelay, [this] { PlayLoop(); }, true, GetNode());
    return;
  }
  SetButtonShown(false);
  if (tv) tv->SetActive(false);
}

// The caption greys with the button, as the bonus's does, so a button that does nothing looks it.
void VideoController::SetButtonShown(bool interactable) {
  if (!BtnVideo) return;
  BtnVideo->SetInteractable(interactable);
  if (eng::Node* label = BtnVideo->GetNode()->Find("Label"))
    if (auto* text = label->GetComponent<eng::Text>()) text->SetColor(interactable ? eng::Color::White() : BtnVideo->DisabledColor);
}

void VideoController::PlayOnce() {
  eng::Node* tv = VideoTv.Get();
  if (!tv) return;
  tv->SetActive(true);
  tv->SetLocalScale({0.2f, 0.2f, 1});
  eng::Tweens::Scale(tv, {1, 1, 1}, TvPopTime).SetEase(eng::Ease::OutBack).SetRealtime();
}

void VideoController::PlayLoop() {
  eng::Node* tv = VideoTv.Get();
  if (!tv) return;
  // The pop-in normally ends at 1.0 + 0.4 = 1.4 seconds, before this runs at 1.5; one still
  // running must not drive the scale together with the pulse.
  eng::Tweens::KillAll(tv, true);
  tv->SetActive(true);
  looping_ = true;
  Pulse(true);
}

// Each half starts the opposite one when it completes, so a full pulse takes 2 x 0.6 = 1.2 seconds
// and the chain lasts until looping_ is cleared.
void VideoController::Pulse(bool grow) {
  eng::Node* tv = VideoTv.Get();
  if (!tv || !looping_) return;
  float s = grow ? TvPulseScale : 1.0f;
  eng::Tweens::Scale(tv, {s, s, 1}, TvPulseTime).SetRealtime().OnComplete([this, grow] {
    // A kill that completes the tween ends the loop here (looping_ is already false).
    Pulse(!grow);
  });
}

void VideoController::OnClick() {
  if (VideosLeftToday()) {
    Sound::PlayOneShot("button_click");
    if (AdMediationHelper* ads = AdMediationHelper::Instance()) ads->PlayAd();
  }
  // The button stays disabled until a later call reports a video available.
  OnVideoPlayAbleChange(false);
}
