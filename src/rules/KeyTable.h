#pragma once
// A hash table from nonzero 64-bit keys to values, open addressing with
// linear probing: the exact odds look up thousands of shoes per decision,
// where a node-based map spends more time allocating than the odds take.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rules {

template <typename Value>
class KeyTable {
 public:
  // The value of `key` (never 0); a new key gets Value{} and sets *added.
  Value& At(uint64_t key, bool* added = nullptr) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key, mask);; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.Key == key) {
        if (added) *added = false;
        return s.Val;
      }
      if (s.Key == 0) {
        s.Key = key;
        s.Val = Value{};
        ++size_;
        if (added) *added = true;
        return s.Val;
      }
    }
  }
  Value* Find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key, mask);; i = (i + 1) & mask) {
      if (slots_[i].Key == key) return &slots_[i].Val;
      if (slots_[i].Key == 0) return nullptr;
    }
  }
  size_t Size() const { return size_; }
  // Empties the table; the room stays, so a table refilled as often as the
  // odds refill theirs allocates only while it grows.
  void Clear() {
    if (size_ == 0) return;
    for (Slot& s : slots_) s.Key = 0;
    size_ = 0;
  }
  // Empties it and gives the room back.
  void Release() {
    slots_ = {};
    size_ = 0;
  }

 private:
  struct Slot {
    uint64_t Key = 0;
    Value Val{};
  };
  // Fibonacci hashing: the product's top bits depend on every bit of the key.
  size_t Home(uint64_t key, size_t mask) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_) & mask; }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : 2 * old.size(), Slot{});
    shift_ = 64;
    for (size_t n = slots_.size(); n > 1; n >>= 1) --shift_;
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.Key == 0) continue;
      size_t i = Home(s.Key, mask);
      while (slots_[i].Key != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  int shift_ = 64;
};

}  // namespace rules
