#include "core/RootHooks.h"

#include "platform/Log.h"

namespace {
RootHooks Defaults() {
  RootHooks h;
  h.StartServices = [] {};
  h.RestartTimeSync = [] { eng::Log::Info("time sync restart requested (time service not running)"); };
  h.ShowInterstitialAd = [] { eng::Log::Info("interstitial requested (ad controller not running)"); };
  return h;
}
}  // namespace

RootHooks& RootHooks::Get() {
  static RootHooks hooks = Defaults();
  return hooks;
}

void RootHooks::Reset() { Get() = Defaults(); }
