/*
 * Runs the rating prompt from creation to destruction. Create attaches the component to a new
 * layout, Awake wires the three buttons, and the caller then calls DelayShow to take the back key
 * and play the pop-in. Each button handler ends the prompt through Close.
 */
#include "shell/RateUsPanel.h"

#include "core/BuildSettings.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/CommonSetting.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "shell/SupportMail.h"

namespace {
using ui::PlayClick;
}  // namespace

RateUsPanel* RateUsPanel::Create(eng::Node* parent) {
  eng::Node* n = Res::LayoutCreate(LayoutName, parent);
  return n ? n->AddComponent<RateUsPanel>() : nullptr;
}

void RateUsPanel::Awake() {
  eng::Node* n = GetNode();
  panel_ = ui::Find(n, "Panel", LayoutName);
  if (auto* b = ui::FindButton(n, "BtnRate", LayoutName)) b->OnClick = [this] { OnRateRelease(); };
  if (auto* b = ui::FindButton(n, "BtnLater", LayoutName)) b->OnClick = [this] { OnLaterRelease(); };
  if (auto* b = ui::FindButton(n, "BtnWorse", LayoutName)) b->OnClick = [this] { OnWorseRelease(); };
}

void RateUsPanel::DelayShow() {
  // The lobby registers its own handler right after creating the prompt; taking
  // the back key one frame later puts the prompt above it, so back closes the
  // prompt before it can quit the game.
  eng::Timers::AfterFrames(1, [this] { back_key_.Hold(BackKey, [this] { Close(); }); }, GetNode());
  if (eng::Node* box = panel_.Get()) {
    // The box starts at 0.8 of its size, and the tween below brings it to 1.
    box->SetLocalScale({0.8f, 0.8f, 1});
    eng::Tweens::Scale(box, {1, 1, 1}, PopInTime).SetEase(eng::Ease::OutBack).SetRealtime();
  }
}

void RateUsPanel::OnRateRelease() {
  PlayClick();
  CommonSetting* setting = CommonSetting::Instance();
  // Saved before the page is tried, so the player counts as rated even when no address or device
  // is there to open it.
  setting->IsRated = true;
  ui::SaveSettingsNow();
  const std::string& url = BuildSettings::Instance()->StorePageUrl;
  if (eng::Device* device = eng::Services::GetDevice(); device && !url.empty()) {
    device->OpenUrl(url);
  } else {
    eng::Log::Mine(eng::LogLevel::Warning, "store page not opened: {0}", url.empty() ? "no address" : "no device");
  }
  Close();
}

void RateUsPanel::OnLaterRelease() {
  PlayClick();
  Close();
}

void RateUsPanel::OnWorseRelease() {
  // The steps after Close use no member of the panel, whose node is already given up.
  Close();
  PlayClick();
  SupportMail::Open();
}

void RateUsPanel::Close() { GetNode()->Destroy(); }

// Released here rather than in Close, so the key is also let go when the screen takes the prompt
// down with it.
void RateUsPanel::OnDestroy() { back_key_.LetGo(); }
