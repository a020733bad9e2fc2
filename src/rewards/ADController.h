#pragma once
// Interstitials at the moments the game chooses: the lobby after a table
// visit, a resume after more than a minute away, every 50th deal. No queue
// and no retry: when none is ready nothing shows. A new one is requested
// whenever one closed or a load failed.
//
// One per run: the first instance becomes Init() and lives on the persistent
// root; a later one removes itself at once.
#include <string>

#include "platform/Node.h"

class ADController : public eng::Component {
 public:
  static ADController* Init();

  void ShowInterstitialAd();

  // Interstitial events of the SDK (AdMediationHelper forwards them).
  void OnInterstitialReady();
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnInterstitialLoadFailed(int code, const std::string& description);
  void OnInterstitialShowFailed(int code, const std::string& description);

  void Awake() override;
  void OnDestroy() override;
};
