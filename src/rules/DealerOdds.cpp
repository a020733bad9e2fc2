/*
 * Enumerates the dealer's possible draws for each up card and stand rule, then folds them into a
 * table of multiplication steps that can be run against a shoe. A recursive walk counts the orders
 * that end in each set of cards; the constructor turns those sets into a tree, flattens it, cuts
 * it into parts and interleaves them. The finished table is only read. A query picks the steps of
 * its up card and hands them to the batch walk, either one shoe wide or a full batch wide.
 */
#include "DealerOdds.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <map>
#include <span>

namespace rules {

namespace {

constexpr int kMaxTimes = 16;  // of one value in a dealer's hand
constexpr int kMaxCards = 24;

// Backtracking state: `times` and `cards` describe the cards drawn on the current path, up card
// excluded, so each change is undone before the next value is tried.
struct Walk {
  bool hits_soft17 = false;
  std::array<uint8_t, 10> times{};
  int cards = 0;
  std::map<uint64_t, std::pair<double, uint8_t>> sets;  // key -> orders, result

  // Five bits per value, index 0 in the highest field and index 9 in the lowest, so a count must
  // stay below 32. One ace and two tens give 1 << 45 | 2.
  uint64_t Key() const {
    uint64_t k = 0;
    for (uint8_t t : times) k = (k << 5) | t;
    return k;
  }

  void Record(DealerFinal result) {
    // The same cards give the same total in any order, so overwriting the result changes nothing,
    // while the count grows by one per path.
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
      // An ace counts 11 only while that fits: ace and six have hard 7 and best 17, and a further
      // ten makes hard 17 with best still 17.
      int best = (a && h + 10 <= 21) ? h + 10 : h;
      if (h > 21) {
        Record(DealerFinal::Bust);
      } else if (cards == 1 && best == 21) {
        // Tested before the stand rule, which would otherwise file a two-card 21 under T21.
        Record(DealerFinal::Blackjack);
      } else if (Stands(h, best)) {
        // A hand that stands here has 17 to 21, so the difference is the enum's index: 20 gives 3,
        // T20.
        Record(static_cast<DealerFinal>(best - 17));
      } else {
        // The hard total rises by at least one per draw, so the recursion ends.
        Draw(h, a);
      }
      --cards;
      --times[v - 1];
    }
  }

  // The table's stand rule: on any 17 or more, or, hitting soft 17, on a hard 17 or any 18 or more.
  bool Stands(int hard, int best) const { return hits_soft17 ? (hard >= 17 || best >= 18) : best >= 17; }
};


// The batch walk, built plain and (GCC or Clang on x86-64) with AVX2 and with AVX-512.
namespace batch_plain {
#include "DealerOddsBatch.inc"
}  // namespace batch_plain

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(BJ_NO_VECTOR)
#define BJ_DEALER_VECTOR 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace batch_avx2 {
#include "DealerOddsBatch.inc"
}  // namespace batch_avx2
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f,prefer-vector-width=512")
#endif
namespace batch_avx512 {
#include "DealerOddsBatch.inc"
}  // namespace batch_avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#else
#define BJ_DEALER_VECTOR 0
#endif

using WalkFunction = void (*)(const DealerOdds::Step*, size_t, int, int, const ShoeCounts* const*, DealerTotals*);

WalkFunction ChooseWalk() {
#if BJ_DEALER_VECTOR
  __builtin_cpu_init();
  // Widest first: a CPU with AVX-512 passes the AVX2 test too.
  if (__builtin_cpu_supports("avx512f")) return batch_avx512::WalkBatch<DealerOdds::Batch>;
  if (__builtin_cpu_supports("avx2")) return batch_avx2::WalkBatch<DealerOdds::Batch>;
#endif
  return batch_plain::WalkBatch<DealerOdds::Batch>;
}

}  // namespace

DealerTotals DealerTotals::GivenNoBlackjack() const {
  DealerTotals out;
  double rest = NoBlackjack();
  // With a certain blackjack there is nothing to scale, and the result is all zeros, which does
  // not sum to 1.
  if (rest <= 0) return out;
  for (std::size_t i = 0; i < P.size(); ++i) out.P[i] = P[i] / rest;
  // The loop scaled this entry as well, so it is cleared afterwards.
  out.P[static_cast<std::size_t>(DealerFinal::Blackjack)] = 0;
  return out;
}

// The first call builds both tables, whichever rule it asks for; the language makes that
// initialisation safe between threads.
const DealerOdds& DealerOdds::For(bool dealer_hits_soft17) {
  static const DealerOdds stands(false);
  static const DealerOdds hits(true);
  return dealer_hits_soft17 ? hits : stands;
}

DealerOdds::DealerOdds(bool dealer_hits_soft17) {
  // A node can end a set and still have children: with 2 up, ten and five stop at 17, while ten,
  // ace, five reaches 18 through that same node.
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
    // Nodes refer to each other by index, because push_back may move the whole vector.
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
          // Pushed before the edge is added, so the new node's index is size() - 1 and `nodes[at]`
          // is looked up again after a possible move.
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
    std::vector<Step> preorder;
    preorder.reserve(nodes.size());
    // Preorder from the root's children; depth 0 multiplies into the empty product.
    auto visit = [&](auto&& self, size_t at, int depth) -> void {
      for (const auto& [edge, child] : nodes[at].children) {
        const Node& c = nodes[child];
        const auto none = static_cast<uint8_t>(DealerFinal::Count);
        // Emitted before its children, so a step's parent is the nearest earlier step with a depth
        // one less. The cutting below relies on this.
        preorder.push_back(Step{c.value, c.times, static_cast<uint8_t>(depth), c.cards, c.ends ? c.result : none,
                                c.ends ? c.orders : 0.0});
        if (depth + 1 > max_depth_) max_depth_ = depth + 1;
        self(self, child, depth + 1);
      }
    };
    visit(visit, 0, 0);
    // Cut into parts; each part first recomputes its first step's ancestors (ending nothing).
    std::array<std::vector<Step>, Streams> parts;
    size_t longest = 0;
    for (size_t c = 0; c < Streams; ++c) {
      // Multiplying before dividing leaves no gap or overlap: 10 steps in 4 parts are cut at 0, 2,
      // 5, 7 and 10.
      const size_t begin = preorder.size() * c / Streams;
      const size_t end = preorder.size() * (c + 1) / Streams;
      std::vector<Step> ancestors;
      int depth = begin < preorder.size() ? preorder[begin].Depth : 0;
      // Going backwards, the first step one level up is the parent, then its parent, down to depth
      // 0. They are found deepest first, hence the reversed copy below.
      for (size_t i = begin; i-- > 0 && depth > 0;) {
        if (preorder[i].Depth != depth - 1) continue;
        Step copy = preorder[i];
        // The original ends its set in an earlier part; a copy that ended it too would count it
        // twice.
        copy.Result = static_cast<uint8_t>(DealerFinal::Count);
        copy.Orders = 0;
        ancestors.push_back(copy);
        --depth;
      }
      parts[c].assign(ancestors.rbegin(), ancestors.rend());
      parts[c].insert(parts[c].end(), preorder.begin() + static_cast<std::ptrdiff_t>(begin),
                      preorder.begin() + static_cast<std::ptrdiff_t>(end));
      longest = std::max(longest, parts[c].size());
    }
    auto& out = steps_[up - 1];
    // Shorter parts keep this filler at their end; it has no set to end.
    out.assign(longest * Streams, Step{0, 0, 0, 0, static_cast<uint8_t>(DealerFinal::Count), 0.0});
    // Step 3 of part 2 lands at 3 * 4 + 2 = 14.
    for (size_t c = 0; c < Streams; ++c)
      for (size_t i = 0; i < parts[c].size(); ++i) out[i * Streams + c] = parts[c][i];
  }
  // The maxima cover all ten up cards. A path names each value at most once, so its depth cannot
  // pass 10.
  assert(max_times_ <= kMaxTimes && max_cards_ <= kMaxCards && max_depth_ <= 10);
}

DealerTotals DealerOdds::Finals(const ShoeCounts& left, int up) const {
  // One lane of the batch walk, so a shoe's numbers never depend on how it was computed.
  const ShoeCounts* lane = &left;
  DealerTotals out;
  // An `up` outside 1 to 10 would index past the array; nothing here checks it.
  const auto& steps = steps_[static_cast<size_t>(up - 1)];
  batch_plain::WalkBatch<1>(steps.data(), steps.size() / Streams, max_times_, max_cards_, &lane, &out);
  return out;
}

void DealerOdds::FinalsBatch(std::span<const ShoeCounts> left, int up, std::span<DealerTotals> out) const {
  // An empty span would leave no first shoe for the spare lanes to repeat.
  assert(!left.empty() && left.size() <= Batch && out.size() >= left.size());
  static const WalkFunction walk = ChooseWalk();
  const ShoeCounts* lanes[Batch];
  for (size_t l = 0; l < Batch; ++l) lanes[l] = &left[l < left.size() ? l : 0];  // spare lanes repeat the first
  DealerTotals results[Batch];
  const auto& steps = steps_[static_cast<size_t>(up - 1)];
  walk(steps.data(), steps.size() / Streams, max_times_, max_cards_, lanes, results);
  // Results of the spare lanes are dropped, so `out` need only be as long as `left`.
  for (size_t l = 0; l < left.size(); ++l) out[l] = results[l];
}

}  // namespace rules
