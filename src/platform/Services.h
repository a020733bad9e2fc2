#pragma once
// Process-wide access to the platform services the game uses. The run object
// (the engine or a test fixture) sets them and clears them when it ends.
namespace eng {

class PrefStore;
class HttpClient;
class IAudio;
class Device;
class IAdMediation;
class IAttribution;

class Services {
 public:
  static PrefStore* Prefs();
  static HttpClient* Http();
  static IAudio* Audio();
  static Device* GetDevice();
  static IAdMediation* Ads();
  static IAttribution* Attribution();

  static void SetPrefs(PrefStore* p);
  static void SetHttp(HttpClient* p);
  static void SetAudio(IAudio* p);
  static void SetDevice(Device* p);
  static void SetAds(IAdMediation* p);
  static void SetAttribution(IAttribution* p);
  static void Clear();
};

}  // namespace eng
