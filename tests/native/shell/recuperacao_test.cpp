// The web-process recovery's reload limit: at most three reloads within any
// 60 s, counted on a sliding window.
#include <gtest/gtest.h>

#include <chrono>

#include "shell/gtk/recuperacao.hpp"

namespace corvanta::gtk {
namespace {

using namespace std::chrono_literals;
using Relogio = LimiteRecargas::Relogio;

TEST(LimiteRecargas, ThreeInARowThenNoneUntilTheOldestLeavesTheWindow) {
  LimiteRecargas l;
  const Relogio::time_point t0{};
  EXPECT_TRUE(l.permitir(t0));
  EXPECT_TRUE(l.permitir(t0 + 1s));
  EXPECT_TRUE(l.permitir(t0 + 2s));
  EXPECT_FALSE(l.permitir(t0 + 3s));
  EXPECT_FALSE(l.permitir(t0 + 59s));  // refusals are not counted...
  EXPECT_TRUE(l.permitir(t0 + 60s));   // ...so the first one's slot frees at 60 s
  EXPECT_FALSE(l.permitir(t0 + 60s));
  EXPECT_TRUE(l.permitir(t0 + 61s));
}

TEST(LimiteRecargas, SpreadOutCrashesAreAlwaysReloaded) {
  LimiteRecargas l;
  Relogio::time_point t{};
  for (int i = 0; i < 20; ++i, t += 25s) EXPECT_TRUE(l.permitir(t)) << i;
}

}  // namespace
}  // namespace corvanta::gtk
