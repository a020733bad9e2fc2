/*
 * Lists the ways a dealer's hand can end, once per up card and soft-17 rule, then weighs that list
 * for a given shoe. The constructor has Walk play out the draws and count the orders that reach
 * each set of cards, merges the sets into a tree of (value, times) edges and flattens it into
 * steps_. Finals then passes over the steps once, carrying a running product per depth, and adds
 * up the probability of each final hand.
 */
#include "DealerOdds.h"

#include <cassert>
#include <map>

namespace rules {

namespace {

constexpr int kMaxTimes = 16;  // of one value in a dealer's hand
constexpr int kMaxCards = 24;

struct Walk {
  bool hits_soft17 = false;
  std::array<uint8_t, 10> times{};
  int cards = 0;
  std::map<uint64_t, std::pair<double, uint8_t>> sets;  // key -> orders, result

  // Five bits per value, ace highest, 50 bits in all; a count must stay below 32 to keep to its
  // field.
  uint64_t Key() const {
    uint64_t k = 0;
    for (uint8_t t : times) k = (k << 5) | t;
    return k;
  }

  // The same set reached in another order adds one to its count; the result is the same each time,
  // as it depends on the cards and not on their order.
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
        // The up card is not in `cards`, so 1 means the hole card alone made 21.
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
  // When a blackjack is certain nothing is left to divide by, and all the probabilities come back
  // 0.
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
  struct Node {
    uint8_t value = 0, times = 0;
    std::map<uint16_t, size_t> children;  // (value << 8 | times) -> node
    bool ends = false;
    uint8_t cards = 0, result = 0;
    double orders = 0;
  };
  for (int up = 1; up <= 10; ++up) {
    Walk walk;
    walk.hits_soft17 = dealer_hits_soft17;
    walk.Draw(up, up == 1);
    std::vector<Node> nodes(1);  // the root
    for (const auto& [key, entry] : walk.sets) {
      size_t at = 0;
      int cards = 0;
      for (int i = 9; i >= 0; --i) {  // tens first: the value most sets hold
        auto t = static_cast<uint8_t>((key >> (5 * (9 - i))) & 31);
        if (t == 0) continue;
        cards += t;
        if (t > max_times_) max_times_ = t;
        uint16_t edge = static_cast<uint16_t>(i << 8 | t);
        auto found = nodes[at].children.find(edge);
        if (found == nodes[at].children.end()) {
          Node fresh;
          fresh.value = static_cast<uint8_t>(i);
          fresh.times = t;
          // Children are kept as indices, since push_back may move the nodes.
          nodes.push_back(fresh);
          found = nodes[at].children.emplace(edge, nodes.size() - 1).first;
        }
        at = found->second;
      }
      nodes[at].ends = true;
      nodes[at].cards = static_cast<uint8_t>(cards);
      nodes[at].result = entry.second;
      nodes[at].orders = entry.first;
      if (cards > max_cards_) max_cards_ = cards;
    }
    auto& out = steps_[up - 1];
    out.reserve(nodes.size());
    // Preorder from the root's children; depth 0 multiplies into the empty product.
    auto visit = [&](auto&& self, size_t at, int depth) -> void {
      for (const auto& [edge, child] : nodes[at].children) {
        const Node& c = nodes[child];
        // A parent goes out before its children, which lets Finals find the parent's product at
        // product[Depth].
        out.push_back(Step{c.value, c.times, static_cast<uint8_t>(depth), c.cards, c.result, c.ends, c.orders});
        if (depth + 1 > max_depth_) max_depth_ = depth + 1;
        self(self, child, depth + 1);
      }
    };
    visit(visit, 0, 0);
  }
  assert(max_times_ <= kMaxTimes && max_cards_ <= kMaxCards && max_depth_ <= 10);
}

DealerTotals DealerOdds::Finals(const ShoeCounts& left, int up) const {
  // falling[v][t] = n (n-1) ... (n-t+1) for the n cards of value index v.
  double falling[10][kMaxTimes + 1];
  for (int v = 0; v < 10; ++v) {
    double n = left.Count[v];
    falling[v][0] = 1;
    // With 1 card left of a value, taking 2 gives 1 * 0 = 0, and the product stays 0 from there
    // on, so sets the shoe cannot supply drop out.
    for (int t = 1; t <= max_times_; ++t) falling[v][t] = falling[v][t - 1] * (n - (t - 1));
  }
  double total = left.Total();
  double inverse[kMaxCards + 1];
  double fall = 1;
  inverse[0] = 1;
  for (int k = 1; k <= max_cards_; ++k) {
    fall *= total - (k - 1);
    inverse[k] = fall > 0 ? 1.0 / fall : 0.0;
  }
  DealerTotals out;
  double product[11];
  product[0] = 1;
  for (const Step& s : steps_[up - 1]) {
    const double p = product[s.Depth] * falling[s.Value][s.Times];
    product[s.Depth + 1] = p;
    // Up card ten, hole card ace: one order, and 4 aces among 51 cards give 1 * (1/51) * 4 = 4/51
    // for a blackjack.
    if (s.Ends) out.P[s.Result] += s.Orders * inverse[s.Cards] * p;
  }
  return out;
}

}  // namespace rules
