// The record text: stored text -> Base64 -> AES -> XML -> record, and the
// round trip: a record that reads back writes the same XML again. The first
// byte picks the record type and whether the cipher is in front (random
// bytes seldom survive AES padding, so the XML is also reached directly).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/Log.h"

namespace {

template <class T>
void Check(std::string_view text, bool ciphered) {
  std::string xml;
  if (ciphered) {
    try {
      xml = Security::Decrypt(std::string(text));
    } catch (const std::exception&) {
      return;  // refused: what the loader logs and keeps aside
    }
  } else {
    xml = std::string(text);
  }
  std::optional<T> record = SerializerHelper::Deserialize<T>(xml);
  if (!record) return;
  RecordRanges::Clamp(*record);
  const std::string written = SerializerHelper::Serialize(*record);
  std::optional<T> again = SerializerHelper::Deserialize<T>(Security::Decrypt(Security::Encrypt(written)));
  if (!again || SerializerHelper::Serialize(*again) != written) std::abort();  // the round trip lost something
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool ciphered = data[0] & 0x80;
  switch (data[0] % 3) {
    case 0: Check<PlayerData>(text, ciphered); break;
    case 1: Check<CommonSetting>(text, ciphered); break;
    default: Check<GameData>(text, ciphered); break;
  }
  return 0;
}
