#pragma once
// The valid range of every saved value, and the saturating arithmetic that
// keeps chips and counters inside it. A stored record is edited by hand or
// damaged as easily as it is saved by us: whatever it holds is brought into
// range at load (each change logged), and no sum of chips or counts may wrap.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class PlayerData;
class CommonSetting;
class GameData;
class XmlConfig;

class RecordRanges {
 public:
  // = 10^15 chips: the cap of every balance, stake, total and counted amount.
  // Far below INT64_MAX, so a sum of a few capped amounts cannot wrap either.
  static constexpr int64_t MaxChips = 1'000'000'000'000'000LL;
  // The cap of every 32-bit counter: one round adds a handful at most.
  static constexpr int32_t MaxCount = 2'000'000'000;
  static constexpr int32_t CardFaces = 4;  // card-face styles 0..3
  static constexpr int32_t Avatars = 8;    // avatar icons 0..7
  static constexpr int32_t DefaultDecks = 4;
  static constexpr size_t MaxUserNameBytes = 64;  // the name field takes 16 characters

  static bool IsDeckCount(int64_t decks) {
    return decks == 1 || decks == 2 || decks == 4 || decks == 6 || decks == 8;
  }

  // `text` with every byte that starts no valid UTF-8 sequence replaced by
  // U+FFFD (counted in `replaced`). The cipher deciphers nothing but UTF-8.
  static std::string ValidUtf8(std::string_view text, size_t* replaced = nullptr);

  // Bring every field into range, logging each change; true when something changed.
  static bool Clamp(PlayerData& player);
  static bool Clamp(CommonSetting& setting);
  static bool Clamp(GameData& game);
  // The ranges that depend on the configuration: per-room lists as long as
  // there are rooms, last bets within their room's limits, the room index,
  // achievement steps within their ladders.
  static bool ClampToConfig(PlayerData& player, const XmlConfig& config);
  static bool ClampToConfig(GameData& game, const XmlConfig& config);

  // a + b, held at the limits of the type instead of wrapping.
  template <class T>
  static T Add(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  }
  // A counter or amount after adding `b`: saturating, then held in 0..cap.
  static int32_t AddCount(int32_t a, int32_t b) { return std::clamp(Add(a, b), int32_t{0}, MaxCount); }
  static int64_t AddChips(int64_t a, int64_t b) { return std::clamp(Add(a, b), int64_t{0}, MaxChips); }
  static int64_t AddCount(int64_t a, int64_t b) { return AddChips(a, b); }
  template <class T>
  static int64_t Sum(const std::vector<T>& list) {
    int64_t total = 0;
    for (T value : list) total = Add<int64_t>(total, value);
    return total;
  }
};
