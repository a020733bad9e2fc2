/*
 * Keeps one raw pointer per service in file-local globals, which the getters return as they are.
 * Nothing here owns a service: setting a new pointer or clearing does not delete the old object. A
 * getter returns null before its setter has run and again after Clear, so callers must allow for
 * that.
 */
#include "platform/Services.h"

namespace eng {
namespace {
PrefStore* g_prefs = nullptr;
HttpClient* g_http = nullptr;
IAudio* g_audio = nullptr;
Device* g_device = nullptr;
IAdMediation* g_ads = nullptr;
IAttribution* g_attribution = nullptr;
}  // namespace

PrefStore* Services::Prefs() { return g_prefs; }
HttpClient* Services::Http() { return g_http; }
IAudio* Services::Audio() { return g_audio; }
Device* Services::GetDevice() { return g_device; }
IAdMediation* Services::Ads() { return g_ads; }
IAttribution* Services::Attribution() { return g_attribution; }
void Services::SetPrefs(PrefStore* p) { g_prefs = p; }
void Services::SetHttp(HttpClient* p) { g_http = p; }
void Services::SetAudio(IAudio* p) { g_audio = p; }
void Services::SetDevice(Device* p) { g_device = p; }
void Services::SetAds(IAdMediation* p) { g_ads = p; }
void Services::SetAttribution(IAttribution* p) { g_attribution = p; }
void Services::Clear() {
  g_prefs = nullptr;
  g_http = nullptr;
  g_audio = nullptr;
  g_device = nullptr;
  g_ads = nullptr;
  g_attribution = nullptr;
}

}  // namespace eng
