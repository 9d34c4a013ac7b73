// Work from other threads reaches the GTK main thread, once, and what an
// answer holds is released there too.
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "shell/gtk/dialogos_gtk.hpp"
#include "shell/gtk/principal.hpp"

namespace corvanta::gtk {
namespace {

// Iterates the default main context until `pronto` or a time-out.
template <class F>
bool iterar_ate(F pronto, std::chrono::milliseconds limite = std::chrono::seconds(5)) {
  auto fim = std::chrono::steady_clock::now() + limite;
  while (!pronto()) {
    if (std::chrono::steady_clock::now() > fim) return false;
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ThreadPrincipal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_main_context_acquire(g_main_context_default()));
    marcar_thread_principal();
    id_ = std::this_thread::get_id();
  }
  void TearDown() override {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_main_context_release(g_main_context_default());
  }
  std::thread::id id_;
};

TEST_F(ThreadPrincipal, WorkFromAWorkerRunsOnTheMainThread) {
  std::atomic<int> rodou{0};
  std::atomic<bool> no_principal{false};
  std::thread t([&] {
    EXPECT_FALSE(na_thread_principal());
    invocar_no_principal([&] {
      no_principal = std::this_thread::get_id() == id_;
      ++rodou;
    });
  });
  t.join();
  EXPECT_EQ(rodou.load(), 0);  // queued, not run on the worker
  ASSERT_TRUE(iterar_ate([&] { return rodou.load() == 1; }));
  EXPECT_TRUE(no_principal);
}

TEST_F(ThreadPrincipal, ABurstRunsInOrderAndLetsTheLoopBreatheBetweenSlices) {
  // Two workers queue side by side: each one's work runs in its own order,
  // all of it on the main thread.
  std::vector<int> a, b;
  std::atomic<int> fora{0};
  auto encher = [&](std::vector<int>& v) {
    for (int i = 0; i < 5000; ++i)
      invocar_no_principal([&, i] {
        if (std::this_thread::get_id() != id_) ++fora;
        v.push_back(i);
      });
  };
  std::thread t1([&] { encher(a); }), t2([&] { encher(b); });
  t1.join();
  t2.join();
  ASSERT_TRUE(iterar_ate([&] { return a.size() == 5000 && b.size() == 5000; }));
  EXPECT_EQ(fora.load(), 0);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(a[i], i);
    ASSERT_EQ(b[i], i);
  }

  // Slow work does not hold the loop: one iteration runs a slice of it,
  // and the rest comes in the next ones.
  std::atomic<int> feitos{0};
  std::thread([&] {
    for (int i = 0; i < 40; ++i)
      invocar_no_principal([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++feitos;
      });
  }).join();
  g_main_context_iteration(nullptr, FALSE);
  EXPECT_GT(feitos.load(), 0);
  EXPECT_LT(feitos.load(), 40);
  ASSERT_TRUE(iterar_ate([&] { return feitos.load() == 40; }));
}

TEST_F(ThreadPrincipal, OnTheMainThreadItRunsAtOnceAndExceptionsStayInside) {
  int n = 0;
  invocar_no_principal([&] { ++n; });
  EXPECT_EQ(n, 1);
  EXPECT_NO_THROW(invocar_no_principal([] { throw std::runtime_error("x"); }));
  std::thread([] { invocar_no_principal([] { throw 42; }); }).join();
  EXPECT_NO_FATAL_FAILURE(iterar_ate([] { return false; }, std::chrono::milliseconds(20)));
}

TEST_F(ThreadPrincipal, ChannelAnswersOnceOnTheMainThreadFromManyWorkers) {
  std::atomic<int> entregas{0};
  std::atomic<bool> no_principal{true};
  std::string texto;
  auto canal = std::make_shared<CanalPrincipal>([&](const Resposta& r) {
    if (std::this_thread::get_id() != id_) no_principal = false;
    texto = r.ok() ? r.json() : r.erro();
    ++entregas;
  });
  std::vector<std::thread> ts;
  for (int i = 0; i < 8; ++i)
    ts.emplace_back([canal, i] { canal->responder(Resposta::erro("resposta " + std::to_string(i))); });
  for (auto& t : ts) t.join();
  ASSERT_TRUE(iterar_ate([&] { return entregas.load() >= 1; }));
  iterar_ate([] { return false; }, std::chrono::milliseconds(30));
  EXPECT_EQ(entregas.load(), 1);
  EXPECT_TRUE(no_principal);
  EXPECT_EQ(texto.rfind("resposta ", 0), 0u);
}

// Something a delivery function holds (a WebKit reply, in the shell).
struct Sentinela {
  std::atomic<bool>* no_principal;
  std::thread::id principal;
  std::atomic<int>* destruidos;
  ~Sentinela() {
    *no_principal = std::this_thread::get_id() == principal;
    ++*destruidos;
  }
};

TEST_F(ThreadPrincipal, WhatTheAnswerHoldsIsReleasedOnTheMainThread) {
  for (bool responder : {true, false}) {
    std::atomic<bool> no_principal{false};
    std::atomic<int> destruidos{0};
    {
      auto s = std::make_shared<Sentinela>(&no_principal, id_, &destruidos);
      auto canal = std::make_shared<CanalPrincipal>([s](const Resposta&) {});
      s.reset();
      // The last reference goes on a worker, answered or not.
      std::thread([c = std::move(canal), responder]() mutable {
        if (responder) c->responder(Resposta::nulo());
        c.reset();
      }).join();
    }
    ASSERT_TRUE(iterar_ate([&] { return destruidos.load() == 1; })) << responder;
    EXPECT_TRUE(no_principal) << responder;
  }
}

TEST(DialogosFiltro, FilterPatternsIgnoreCase) {
  EXPECT_EQ(padrao_sem_caixa("zip"), "*.[zZ][iI][pP]");
  EXPECT_EQ(padrao_sem_caixa("mp4"), "*.[mM][pP]4");
  EXPECT_EQ(padrao_sem_caixa("tar.gz"), "*.[tT][aA][rR].[gG][zZ]");
  EXPECT_EQ(padrao_sem_caixa("a*b"), "*.[aA]\\*[bB]");
}

}  // namespace
}  // namespace corvanta::gtk
