/*
 * Compiles one kernel source into two namespaces, for the baseline target and, where the compiler
 * allows it, with AVX2 and BMI2, and offers each as a table of function pointers. Vector() tests
 * the CPU on its first call and returns nullptr when the fast build should not run, which sends
 * Best() to the plain one. The strategy tables, one for each soft 17 rule, are also filled here on
 * first use and stay unchanged afterwards.
 */
#include "SimulatorKernel.h"

#include <cassert>
#include <cstddef>
#include <memory>

#include "BasicStrategy.h"
#include "BitSelect.h"
#include "ExactRemainder.h"
#include "HandValue.h"
#include "Settlement.h"

// The vector build needs GCC or Clang on x86-64; anything else, or a build
// with BJ_NO_VECTOR defined, runs the plain one.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(BJ_NO_VECTOR)
#define BJ_KERNEL_VECTOR 1
#else
#define BJ_KERNEL_VECTOR 0
#endif

namespace rules {

namespace kernel_plain {
#define BJ_KERNEL_X86V3 0
#include "SimulatorKernel.inc"
#undef BJ_KERNEL_X86V3
}  // namespace kernel_plain

#if BJ_KERNEL_VECTOR
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif
namespace kernel_vector {
// The headers above are included before the target is widened, so their functions keep the
// baseline instructions.
#define BJ_KERNEL_X86V3 1
#include "SimulatorKernel.inc"
#undef BJ_KERNEL_X86V3
}  // namespace kernel_vector
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// Fills the slots of hard totals 2 to 21. Kind 0 is two cards without a pair, 1 to 10 a pair of
// that value, and 11 more than two cards, passed on as three. Up 1, hard 2, no ace, kind 0 and no
// flags land at 2 * 2 * 12 * 16 = 768.
StrategyTable::StrategyTable(bool dealer_hits_soft17) {
  for (int32_t up = 1; up <= 10; ++up) {
    for (int32_t hard = 2; hard <= 21; ++hard) {
      for (bool ace : {false, true}) {
        for (int32_t kind = 0; kind < 12; ++kind) {
          const bool two = kind < 11;
          const int32_t pair = two ? kind : 0;
          for (uint32_t flags = 0; flags < 16; ++flags) {
            const bool split = flags & SplitHand;
            const BasicStrategy::Shape shape{hard, ace, two ? 2 : 3, pair};
            actions_[Index(up, hard, ace, two, pair, flags)] = static_cast<uint8_t>(BasicStrategy::DecideShape(
                shape, up, dealer_hits_soft17, split, !split && two, flags & CanDouble, flags & CanSplit,
                flags & CanSurrender));
          }
        }
      }
    }
  }
}

const StrategyTable& StrategyTable::For(bool dealer_hits_soft17) {
  // Both tables are built on the first call, whichever is asked for, and live as long as the
  // program, so a KernelState can keep a plain pointer.
  static const StrategyTable stands(false);
  static const StrategyTable hits(true);
  return dealer_hits_soft17 ? hits : stands;
}

const SimulatorKernel& SimulatorKernel::Plain() {
  static const SimulatorKernel kernel{"plain", kernel_plain::Refill, kernel_plain::DrawCard, kernel_plain::Wash,
                                      kernel_plain::Play};
  return kernel;
}

const SimulatorKernel* SimulatorKernel::Vector() {
#if BJ_KERNEL_VECTOR
  static const SimulatorKernel kernel{"avx2+bmi2", kernel_vector::Refill, kernel_vector::DrawCard,
                                      kernel_vector::Wash, kernel_vector::Play};
  static const bool usable = [] {
    __builtin_cpu_init();
    // PDEP is microcoded, hundreds of cycles, on AMD before Zen 3.
    const bool slow_pdep = __builtin_cpu_is("amd") && (__builtin_cpu_is("znver1") || __builtin_cpu_is("znver2"));
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
           !slow_pdep;
  }();
  return usable ? &kernel : nullptr;
#else
  return nullptr;
#endif
}

}  // namespace rules
