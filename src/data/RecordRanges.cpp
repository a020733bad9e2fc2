/*
 * Brings loaded records back within limits the rest of the program can rely on, logging each
 * change with its record and field. Clamp needs nothing but the record and applies fixed limits;
 * ClampToConfig follows with limits that depend on the configured rooms and achievement steps.
 * Both work in place through a Ranger, whose flag becomes the return value: true when something
 * was changed. Text is repaired to valid UTF-8 before its length is cut. Nothing is saved here.
 */
#include "data/RecordRanges.h"

#include <string>
#include <string_view>

#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/XmlConfig.h"
#include "platform/DateTime.h"
#include "platform/Log.h"

namespace {

// Collects the changes of one record so that each is logged with its field.
class Ranger {
 public:
  explicit Ranger(const char* record) : record_(record) {}
  bool Changed() const { return changed_; }

  // One T covers the value and both limits, which is why int64_t fields are passed int64_t{0}. The
  // lower limit must not exceed the upper one, since std::clamp is undefined then.
  template <class T>
  void Into(const char* field, T& value, T lo, T hi) {
    // Values in range leave before any text is built, so an intact record logs nothing.
    if (value >= lo && value <= hi) return;
    const T was = value;
    value = std::clamp(value, lo, hi);
    Report(field, std::to_string(was), std::to_string(value));
  }

  template <class T>
  void EachInto(const char* field, std::vector<T>& list, T lo, T hi) {
    size_t moved = 0;
    for (T& value : list) {
      if (value >= lo && value <= hi) continue;
      value = std::clamp(value, lo, hi);
      ++moved;
    }
    // One line per list: a damaged list may hold thousands of entries.
    if (moved > 0)
      Report(field, std::to_string(moved) + " entries outside " + std::to_string(lo) + ".." + std::to_string(hi),
             "held at the limits");
  }

  // Also called directly for changes that are not plain clamping; it only records and logs, and
  // the caller alters the field.
  void Report(const std::string& field, const std::string& was, const std::string& now) {
    changed_ = true;
    eng::Log::Mine(eng::LogLevel::Warning, "{0}.{1} was {2}, brought into range: {3}", record_, field, was, now);
  }

 private:
  // Not owned; the callers pass string literals, which outlive the Ranger.
  const char* record_;
  bool changed_ = false;
};

constexpr int64_t kMaxUtcOffsetTicks = 14 * eng::DateTime::TicksPerHour;  // time zones span -12..+14 hours

// Cuts at a character boundary, so the name stays valid UTF-8.
void CutUtf8(std::string& text, size_t max_bytes) {
  if (text.size() <= max_bytes) return;
  // The text is longer than max_bytes, so text[end] exists. Stepping back over continuation bytes
  // finds the start of the split character: "abcd" followed by C3 A9, cut at 5, meets A9 at index
  // 5, stops at C3 at index 4 and keeps "abcd".
  size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// Length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
  // The caller guarantees that i is inside the text.
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  size_t extra = 0;
  uint32_t code = 0;
  // The lead byte gives the number of following bytes and the top bits of the code. C3 A9 starts
  // with code 3 and one extra byte; adding the low six bits of A9 gives E9, a sequence of length
  // 2.
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    code = c & 0x07;
  } else {
    // A continuation byte without a lead, or a byte from F8 up, cannot start a sequence.
    return 0;
  }
  if (i + extra >= text.size()) return 0;  // cut short
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Smallest code that needs each number of extra bytes. C0 80 decodes to 0, below 0x80, and is
  // refused as overlong; surrogates and codes above 10FFFF are refused as well.
  static constexpr uint32_t min_by_length[] = {0, 0x80, 0x800, 0x10000};
  if (code < min_by_length[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return extra + 1;
}

// The saved text must decipher into UTF-8 again (the cipher refuses anything
// else), so a string read from a record is repaired here: each byte that
// starts no valid sequence becomes U+FFFD.
void RepairUtf8(Ranger& r, const char* field, std::string& text) {
  size_t bad = 0;
  std::string repaired = RecordRanges::ValidUtf8(text, &bad);
  if (bad == 0) return;
  text = std::move(repaired);
  r.Report(field, std::to_string(bad) + " bytes that are not UTF-8", "replaced by U+FFFD");
}

template <class T>
void PadTo(Ranger& r, const char* field, std::vector<T>& list, size_t size, T fill) {
  // Lists are never shortened, so entries beyond the requested size survive.
  if (list.size() >= size) return;
  r.Report(field, std::to_string(list.size()) + " entries", "padded to " + std::to_string(size));
  list.resize(size, fill);
}

}  // namespace

std::string RecordRanges::ValidUtf8(std::string_view text, size_t* replaced) {
  std::string repaired;
  repaired.reserve(text.size());
  size_t bad = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(text, i);
    if (n == 0) {
      repaired += "\xEF\xBF\xBD";
      ++bad;
      // Advancing a single byte lets decoding resume at the next valid lead. In 'a' E2 82 the
      // sequence is cut short, so E2 and then 82 are each replaced and the count is 2.
      ++i;
    } else {
      repaired.append(text, i, n);
      i += n;
    }
  }
  if (replaced) *replaced = bad;
  return repaired;
}

bool RecordRanges::Clamp(PlayerData& p) {
  Ranger r("PlayerData");
  r.Into("LaunchCountForVetch", p.LaunchCountForVetch, 0, MaxCount);
  struct CountList {
    const char* name;
    std::vector<int32_t>* list;
  };
  // Each list is paired with its name so that the log can tell which one was changed.
  for (const CountList& c : {CountList{"PlayWinList", &p.PlayWinList}, {"DealerWinList", &p.DealerWinList},
                             {"PushList", &p.PushList}, {"SurrenderList", &p.SurrenderList},
                             {"HandPlayList", &p.HandPlayList}, {"DoubleList", &p.DoubleList},
                             {"DoubleWinList", &p.DoubleWinList}, {"SplitList", &p.SplitList},
                             {"SplitWinList", &p.SplitWinList}, {"PlayerBustList", &p.PlayerBustList},
                             {"DealerBustList", &p.DealerBustList}, {"PlayerBjList", &p.PlayerBjList},
                             {"DealBjList", &p.DealBjList}, {"CurrentWinList", &p.CurrentWinList},
                             {"LongWinList", &p.LongWinList}, {"CurrentLostList", &p.CurrentLostList},
                             {"LongLostList", &p.LongLostList}}) {
    r.EachInto(c.name, *c.list, 0, MaxCount);
  }
  struct AmountList {
    const char* name;
    std::vector<int64_t>* list;
  };
  for (const AmountList& a : {AmountList{"TotalGainList", &p.TotalGainList}, {"BestGainList", &p.BestGainList},
                              {"TotalBetList", &p.TotalBetList}, {"BiggestBetList", &p.BiggestBetList},
                              {"RoomLastBet", &p.RoomLastBet}}) {
    r.EachInto(a.name, *a.list, int64_t{0}, MaxChips);
  }
  r.Into("HighestChips", p.HighestChips, int64_t{0}, MaxChips);
  r.Into("FreeBounsReward", p.FreeBounsReward, 0, MaxCount);
  for (AchieveCompleteInfo& info : p.AchieveCompleteInfoList) {
    const std::string at = "AchieveCompleteInfoList[Id " + std::to_string(info.Id) + "].";
    // The joined name is a temporary that lives until the call ends, long enough for Into to use
    // its c_str().
    r.Into((at + "FinishCount").c_str(), info.FinishCount, int64_t{0}, MaxChips);
    // FinishStep goes first because it is the upper limit for RewardStep. Left at -1 it would put
    // that limit below 0; with 3 reached, a RewardStep of 5 becomes 3.
    r.Into((at + "FinishStep").c_str(), info.FinishStep, 0, MaxCount);
    // A reward is collected only for a step reached.
    r.Into((at + "RewardStep").c_str(), info.RewardStep, 0, info.FinishStep);
  }
  r.Into("DealCount", p.DealCount, int64_t{0}, MaxChips);
  r.Into("GameOrientation", p.GameOrientation, 0, 1);
  r.Into("VideoWatchCount", p.VideoWatchCount, 0, MaxCount);
  r.Into("UserChips", p.UserChips, int64_t{0}, MaxChips);
  r.Into("LastBetAmount", p.LastBetAmount, int64_t{0}, MaxChips);
  return r.Changed();
}

bool RecordRanges::Clamp(CommonSetting& s) {
  Ranger r("CommonSetting");
  RepairUtf8(r, "UserId", s.UserId);
  RepairUtf8(r, "UserName", s.UserName);
  // Measured after the repair, since each replaced byte grows to three and may push the name over
  // the limit. CutUtf8 also depends on valid text to find a boundary.
  if (s.UserName.size() > MaxUserNameBytes) {
    const size_t was = s.UserName.size();
    CutUtf8(s.UserName, MaxUserNameBytes);
    r.Report("UserName", std::to_string(was) + " bytes long", std::to_string(s.UserName.size()) + " bytes");
  }
  r.Into("IconId", s.IconId, 0, Avatars - 1);
  r.Into("CardFace", s.CardFace, 0, CardFaces - 1);
  r.Into("ScreenOrientation", s.ScreenOrientation, 0, 1);
  r.Into("LaunchCount", s.LaunchCount, 0, MaxCount);
  r.Into("WinCount", s.WinCount, 0, MaxCount);
  // The permitted counts have gaps, so a range check would let 3 or 5 through; any other count
  // becomes the default.
  if (!IsDeckCount(s.CardDeck)) {
    r.Report("CardDeck", std::to_string(s.CardDeck), std::to_string(DefaultDecks) + " (decks are 1, 2, 4, 6 or 8)");
    s.CardDeck = DefaultDecks;
  }
  r.Into("BaseUtcOffset", s.BaseUtcOffset, -kMaxUtcOffsetTicks, kMaxUtcOffsetTicks);
  return r.Changed();
}

bool RecordRanges::Clamp(GameData& g) {
  Ranger r("GameData");
  // An absent number stays absent, so it is still not written to the saved record.
  if (g.WinningDealNumber) RepairUtf8(r, "WinningDealNumber", *g.WinningDealNumber);
  r.Into("RoomId", g.RoomId, 0, MaxCount);
  // 0 = no shoe dealt yet; the table then takes the setting.
  if (g.CardDeck != 0 && !IsDeckCount(g.CardDeck)) {
    r.Report("CardDeck", std::to_string(g.CardDeck), "0 (the setting's deck count is used)");
    g.CardDeck = 0;
  }
  r.Into("QuitAndBetAmout", g.QuitAndBetAmout, int64_t{0}, MaxChips);
  return r.Changed();
}

bool RecordRanges::ClampToConfig(PlayerData& p, const XmlConfig& config) {
  Ranger r("PlayerData");
  const size_t rooms = config.RoomItemList.size();
  // Only lists that exist are padded: an empty list marks a new player.
  if (!p.HandPlayList.empty()) {
    // HandPlayList decides for the whole group: once it has entries, an empty list beside it is
    // padded too. With 5 rooms, a list of 3 gains two zeros.
    for (auto* list : {&p.HandPlayList, &p.PlayWinList, &p.DealerWinList, &p.PushList, &p.SurrenderList,
                       &p.DoubleList, &p.DoubleWinList, &p.SplitList, &p.SplitWinList, &p.PlayerBustList,
                       &p.DealerBustList, &p.DealBjList, &p.PlayerBjList, &p.CurrentWinList, &p.LongWinList,
                       &p.LongLostList, &p.CurrentLostList}) {
      PadTo(r, "statistics list", *list, rooms, 0);
    }
    for (auto* list : {&p.TotalGainList, &p.BestGainList, &p.TotalBetList, &p.BiggestBetList})
      PadTo(r, "statistics list", *list, rooms, int64_t{0});
  }
  if (!p.RoomLock.empty()) {
    // Existing flags are kept. A room added later opens if the balance covers its minimum bet:
    // with 1000 chips, a minimum of 500 opens it and 5000 does not.
    for (size_t i = p.RoomLock.size(); i < rooms; ++i) p.RoomLock.push_back(p.UserChips >= config.RoomItemList[i].MinBet);
    // A missing list stays missing (the table then starts at the room's minimum).
    if (!p.RoomLastBet.empty() && p.RoomLastBet.size() < rooms) {
      r.Report("RoomLastBet", std::to_string(p.RoomLastBet.size()) + " entries", "padded to " + std::to_string(rooms));
      for (size_t i = p.RoomLastBet.size(); i < rooms; ++i) p.RoomLastBet.push_back(config.RoomItemList[i].MinBet);
    }
    // Bounded by both lengths, because the list may be missing or hold more entries than there are
    // rooms.
    for (size_t i = 0; i < std::min(rooms, p.RoomLastBet.size()); ++i) {
      const RoomItem& room = config.RoomItemList[i];
      const std::string field = "RoomLastBet[" + std::to_string(i) + "]";
      // The inner maximum keeps the limits in order if a room's MaxBet is below its MinBet; both
      // then equal MinBet.
      r.Into(field.c_str(), p.RoomLastBet[i], int64_t{room.MinBet}, std::max<int64_t>(room.MinBet, room.MaxBet));
    }
  }
  for (AchieveCompleteInfo& info : p.AchieveCompleteInfoList) {
    // Id is used as an index below, so progress without a configured achievement is skipped and
    // kept unchanged.
    if (info.Id < 0 || static_cast<size_t>(info.Id) >= config.AchieveItemList.size()) continue;
    // Reading the rewards parses them on first use, so a malformed piece throws out of this
    // function. "100|500|1000" gives 3 steps, and a FinishStep of 5 becomes 3.
    const int32_t steps = static_cast<int32_t>(config.AchieveItemList[static_cast<size_t>(info.Id)].GoalRewardList().size());
    const std::string at = "AchieveCompleteInfoList[Id " + std::to_string(info.Id) + "].";
    r.Into((at + "FinishStep").c_str(), info.FinishStep, 0, steps);
    // Checked again because FinishStep may just have been lowered.
    r.Into((at + "RewardStep").c_str(), info.RewardStep, 0, info.FinishStep);
  }
  return r.Changed();
}

bool RecordRanges::ClampToConfig(GameData& g, const XmlConfig& config) {
  Ranger r("GameData");
  const size_t rooms = config.RoomItemList.size();
  // With no rooms the upper limit would be -1, below the lower one. With 5 rooms, a RoomId of 7
  // becomes 4.
  if (rooms > 0) r.Into("RoomId", g.RoomId, 0, static_cast<int32_t>(rooms) - 1);
  return r.Changed();
}
