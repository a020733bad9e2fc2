/*
 * Holds one shared set of replaceable callbacks; Reset puts the defaults back over whatever was
 * assigned.
 */
#include "core/RootHooks.h"

#include "platform/Log.h"
#include "platform/Singletons.h"

namespace {
RootHooks Defaults() {
  // BeforeFlush and ApplicationPause stay empty, and calling an empty std::function throws, so
  // test them first.
  RootHooks h;
  h.StartServices = [] {};
  h.RestartTimeSync = [] { eng::Log::Info("time sync restart requested (time service not running)"); };
  h.ShowInterstitialAd = [] { eng::Log::Info("interstitial requested (ad controller not running)"); };
  return h;
}
}  // namespace

RootHooks& RootHooks::Get() {
  static RootHooks hooks = Defaults();
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("RootHooks", &RootHooks::Reset);
  return hooks;
}

void RootHooks::Reset() { Get() = Defaults(); }
