/*
 * Shows the video offer as a single registered panel. Open builds the node from its layout when
 * none is registered, Awake registers and fills it, and Show takes the back key. Both answers and
 * the back key end in Hide, which gives up the key and the registration before destroying the
 * node.
 */
#include "rewards/VideoShowPanel.h"

#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/Sound.h"
#include "core/UiHelpers.h"
#include "data/XmlConfigManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "rewards/AdMediationHelper.h"
#include "rewards/VideoController.h"

namespace {
}

// Null without an engine or when the layout is missing, so callers must test the result.
VideoShowPanel* VideoShowPanel::Open() {
  if (!Instance()) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return nullptr;
    eng::Node* node = Res::LayoutCreate(LayoutName, engine->ScreenRoot());
    if (!node) {
      eng::Log::Mine(eng::LogLevel::Error, "layout {0} is missing; the video offer does not open", LayoutName);
      return nullptr;
    }
    node->AddComponent<VideoShowPanel>();
  }
  // Registration is Awake's work, so the instance is read again here.
  if (Instance()) Instance()->Show();
  return Instance();
}

void VideoShowPanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  if (eng::Text* desc = ui::FindText(root, "DescText", LayoutName)) {
    std::string reward = std::to_string(XmlConfigManager::Instance()->XmlConfig.VideoPlayReward);
    desc->SetText(LanguageService::Instance()->GetFromFile("UI", "Video.OfferDesc", "Video.OfferDesc", {reward}));
  }
  ui::BindClicks(root, [this](int index) { OnClick(index); });
}

void VideoShowPanel::OnDestroy() {
  // Repeats the release in Hide for a node destroyed another way, such as together with its
  // parent.
  back_key_.LetGo();
  Release(this);
}

void VideoShowPanel::Show() {
  back_key_.Hold(BackKey, [this] { Hide(); });
  GetNode()->SetActive(true);
}

void VideoShowPanel::OnClick(int index) {
  Sound::PlayOneShot("button_click");
  if (index == 1) {
    // Done before PlayAd, so an availability change reported during that call is not overwritten.
    if (VideoController* button = VideoController::Instance()) button->OnVideoPlayAbleChange(false);
    if (AdMediationHelper* ads = AdMediationHelper::Instance()) ads->PlayAd();
    Hide();
  } else if (index == 0) {
    Hide();
  }
}

void VideoShowPanel::Hide() {
  // Withdrawn now, not at the end of the frame, so an offer opened again at once can register.
  back_key_.LetGo();
  Release(this);
  GetNode()->Destroy();
}
