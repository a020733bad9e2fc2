#include "rules/DealerOdds.h"

#include <map>

namespace rules {

namespace {

struct Walk {
  bool hits_soft17 = false;
  std::array<uint8_t, 10> times{};
  int cards = 0;
  std::map<uint64_t, std::pair<double, uint8_t>> sets;  // key -> orders, result

  uint64_t Key() const {
    uint64_t k = 0;
    for (uint8_t t : times) k = (k << 5) | t;
    return k;
  }

  void Record(DealerFinal result) {
    auto& entry = sets[Key()];
    entry.first += 1;
    entry.second = static_cast<uint8_t>(result);
  }

  // The dealer holds `hard` (aces as 1) and draws once more, the first draw being the hole card.
  void Draw(int hard, bool ace) {
    for (int v = 1; v <= 10; ++v) {
      ++times[v - 1];
      ++cards;
      int h = hard + v;
      bool a = ace || v == 1;
      int best = (a && h + 10 <= 21) ? h + 10 : h;
      if (h > 21) {
        Record(DealerFinal::Bust);
      } else if (cards == 1 && best == 21) {
        Record(DealerFinal::Blackjack);
      } else if (Stands(h, best)) {
        Record(static_cast<DealerFinal>(best - 17));
      } else {
        Draw(h, a);
      }
      --cards;
      --times[v - 1];
    }
  }

  // The table's stand rule: on any 17 or more, or, hitting soft 17, on a hard 17 or any 18 or more.
  bool Stands(int hard, int best) const { return hits_soft17 ? (hard >= 17 || best >= 18) : best >= 17; }
};

}  // namespace

DealerTotals DealerTotals::GivenNoBlackjack() const {
  DealerTotals out;
  double rest = NoBlackjack();
  if (rest <= 0) return out;
  for (std::size_t i = 0; i < P.size(); ++i) out.P[i] = P[i] / rest;
  out.P[static_cast<std::size_t>(DealerFinal::Blackjack)] = 0;
  return out;
}

const DealerOdds& DealerOdds::For(bool dealer_hits_soft17) {
  static const DealerOdds stands(false);
  static const DealerOdds hits(true);
  return dealer_hits_soft17 ? hits : stands;
}

DealerOdds::DealerOdds(bool dealer_hits_soft17) {
  for (int up = 1; up <= 10; ++up) {
    Walk walk;
    walk.hits_soft17 = dealer_hits_soft17;
    walk.Draw(up, up == 1);
    auto& list = finals_[up - 1];
    list.reserve(walk.sets.size());
    for (const auto& [key, entry] : walk.sets) {
      Final f;
      f.Orders = entry.first;
      f.Result = entry.second;
      for (int i = 9; i >= 0; --i) {
        uint8_t t = static_cast<uint8_t>((key >> (5 * (9 - i))) & 31);
        if (t == 0) continue;
        f.Value[f.Kinds] = static_cast<uint8_t>(i);
        f.Times[f.Kinds] = t;
        ++f.Kinds;
        f.Cards = static_cast<uint8_t>(f.Cards + t);
        if (t > max_times_) max_times_ = t;
      }
      if (f.Cards > max_cards_) max_cards_ = f.Cards;
      list.push_back(f);
    }
  }
}

DealerTotals DealerOdds::Finals(const ShoeCounts& left, int up) const {
  // falling[v][t] = n (n-1) ... (n-t+1) for the n cards of value index v.
  constexpr int kMaxTimes = 16;
  constexpr int kMaxCards = 24;
  double falling[10][kMaxTimes + 1];
  for (int v = 0; v < 10; ++v) {
    double n = left.Count[v];
    falling[v][0] = 1;
    for (int t = 1; t <= max_times_ && t <= kMaxTimes; ++t) falling[v][t] = falling[v][t - 1] * (n - (t - 1));
  }
  double total = left.Total();
  double inverse[kMaxCards + 1];
  double fall = 1;
  inverse[0] = 1;
  for (int k = 1; k <= max_cards_ && k <= kMaxCards; ++k) {
    fall *= total - (k - 1);
    inverse[k] = fall > 0 ? 1.0 / fall : 0.0;
  }
  DealerTotals out;
  for (const Final& f : finals_[up - 1]) {
    double p = f.Orders * inverse[f.Cards];
    for (int i = 0; i < f.Kinds; ++i) p *= falling[f.Value[i]][f.Times[i]];
    out.P[f.Result] += p;
  }
  return out;
}

}  // namespace rules
