/*
 * Shows an interstitial on request if one is ready, and asks for the next after a close or a
 * failed load. The events arrive through AdMediationHelper, which also makes the first load
 * request.
 */
#include "rewards/ADController.h"

#include "platform/Ads.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace {
ADController* g_init = nullptr;

void LoadNext() {
  if (eng::IAdMediation* ads = eng::Services::Ads()) ads->LoadInterstitial();
}
}  // namespace

ADController* ADController::Init() { return g_init; }

void ADController::Awake() {
  if (g_init && g_init != this) {
    // Returns without touching g_init, so the first instance stays in charge.
    GetNode()->Destroy();
    return;
  }
  g_init = this;
}

void ADController::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live instance.
  if (g_init == this) g_init = nullptr;
}

void ADController::ShowInterstitialAd() {
  eng::IAdMediation* ads = eng::Services::Ads();
  // Without an SDK or a ready ad the call does nothing, so callers need no check.
  if (ads && ads->IsInterstitialReady()) ads->ShowInterstitial();
}

void ADController::OnInterstitialReady() { eng::Log::Mine(eng::LogLevel::Info, "interstitial ready"); }

void ADController::OnInterstitialOpened() { eng::Log::Mine(eng::LogLevel::Info, "interstitial opened"); }

void ADController::OnInterstitialClosed() {
  eng::Log::Mine(eng::LogLevel::Info, "interstitial closed");
  LoadNext();
}

void ADController::OnInterstitialLoadFailed(int code, const std::string& description) {
  eng::Log::Mine(eng::LogLevel::Warning, "interstitial load failed: {0} {1}", code, description);
  LoadNext();
}

void ADController::OnInterstitialShowFailed(int code, const std::string& description) {
  eng::Log::Mine(eng::LogLevel::Warning, "interstitial show failed: {0} {1}", code, description);
}
