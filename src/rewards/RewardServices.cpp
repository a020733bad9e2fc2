/*
 * Builds the reward objects under the persistent root and points the root's hooks at them.
 * InstallRewardHooks runs first and only registers the start; StartRewardServices does the work
 * once an engine exists. The hooks look each service up when called, so they hold no pointer that
 * could outlive its object.
 */
#include "rewards/RewardServices.h"

#include <memory>

#include "chips/ChipsPanelLink.h"
#include "core/BuildSettings.h"
#include "core/RootHooks.h"
#include "platform/Engine.h"
#include "platform/LocalAttribution.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "rewards/ADController.h"
#include "rewards/AdMediationHelper.h"
#include "rewards/StorePanel.h"
#include "rewards/TimeController.h"
#include "rewards/TimeManager.h"

namespace {
constexpr const char* kAppId = "blackjack";

// Owns the fallback for the rest of the process, because the service registry is handed only a raw
// pointer to it.
std::unique_ptr<eng::LocalAttribution>& OwnAttribution() {
  static std::unique_ptr<eng::LocalAttribution> own;
  return own;
}
std::string& DeviceId() {
  static std::string id;
  return id;
}

template <typename T>
T* Attach(const char* name, eng::Node* parent) {
  return eng::Node::Create(name, parent)->AddComponent<T>();
}

void StartAttribution() {
  // An attribution service registered beforehand is used as it is; the local one is created only
  // when there is none.
  eng::IAttribution* attribution = eng::Services::Attribution();
  if (!attribution) {
    OwnAttribution() = std::make_unique<eng::LocalAttribution>();
    attribution = OwnAttribution().get();
    eng::Services::SetAttribution(attribution);
  }
  attribution->Init(BuildSettings::Instance()->AttributionKey, kAppId);
  attribution->Start();
  DeviceId() = attribution->DeviceId();
}
}  // namespace

const std::string& AttributionDeviceId() { return DeviceId(); }

void StartRewardServices(eng::Node* persistent_root) {
  if (!persistent_root) {
    eng::Log::Mine(eng::LogLevel::Error, "reward services need a persistent root");
    return;
  }
  // A second start in one run leaves the first objects in place (the later ones remove themselves).
  bool first = TimeManager::Init() == nullptr;
  TimeManager* time = Attach<TimeManager>("TimeManager", persistent_root);
  // The comparison relies on Awake having run inside AddComponent: only then does Init() already
  // return the new object. On a second start the running sync is left alone.
  if (first && time == TimeManager::Init()) time->StartTimeSync();
  if (first) Attach<TimeController>("TimeController", persistent_root);
  Attach<AdMediationHelper>("AdMediationHelper", persistent_root);
  Attach<ADController>("ADController", persistent_root);
  if (first) StartAttribution();

  RootHooks& hooks = RootHooks::Get();
  hooks.RestartTimeSync = [] {
    if (TimeManager* t = TimeManager::Init()) t->StartTimeSync();
  };
  // Puts the latest trusted times into the preference store before the root flushes it.
  hooks.BeforeFlush = [] {
    if (TimeManager* t = TimeManager::Init()) t->Remember();
  };
  hooks.ApplicationPause = [](bool paused) {
    TimeManager* t = TimeManager::Init();
    // Only the return to the game matters here; going into the background does nothing.
    if (t && !paused) t->Resumed();
  };
  hooks.ShowInterstitialAd = [] {
    if (ADController* ads = ADController::Init()) ads->ShowInterstitialAd();
  };
  ChipsPanelLink::OpenStorePanel() = [] { StorePanel::Open(); };
}

void InstallRewardHooks() {
  RootHooks::Get().StartServices = [] {
    if (eng::Engine* engine = eng::Engine::Current()) StartRewardServices(engine->PersistentRoot());
  };
}
