// Unpacks one archive the way the page does it: the call `extrair_cliente`
// {caminhoZip, pastaDestino} through the dispatcher of the normal mode's
// command table, answered on a channel, with the "progresso-extracao"
// events taken by a recording page. The command deletes the archive on
// success, so hand it a hard link of the real one. Prints the seconds from
// the call to the answer and the number of events:
//   bench_extract <archive> <destination folder>
// CORVANTA_SINCRONIZAR=0 calls the shared extraction directly without the
// closing flush (syncfs), so the figure compares with tools that do not
// flush; the archive is kept then.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "app/command_table.hpp"
#include "lib/dispatcher.hpp"
#include "platform/zip.hpp"
#include "support/fake_app.hpp"

using namespace corvanta;
using Relogio = std::chrono::steady_clock;

namespace {

struct Canal : CanalResposta {
  std::mutex m;
  std::condition_variable cv;
  std::optional<Resposta> resposta;
  void responder(const Resposta& r) override {
    std::lock_guard<std::mutex> l(m);
    resposta = r;
    cv.notify_all();
  }
  Resposta esperar() {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return resposta.has_value(); });
    return *resposta;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: %s <zip> <pasta>\n", argv[0]);
    return 2;
  }
  const char* s = std::getenv("CORVANTA_SINCRONIZAR");
  if (s && std::atoi(s) == 0) {
    std::filesystem::create_directories(argv[2]);
    OpcoesExtracao op;
    op.remover_raiz_comum = true;
    op.sincronizar = false;
    if (const char* t = std::getenv("CORVANTA_THREADS")) op.threads = static_cast<unsigned>(std::atoi(t));
    unsigned long chamadas = 0;
    op.progresso = [&](std::uint64_t, std::uint64_t) { ++chamadas; };
    auto t0 = Relogio::now();
    auto erro = extrair_zip(argv[1], argv[2], op);
    double seg = std::chrono::duration<double>(Relogio::now() - t0).count();
    if (erro) {
      std::fprintf(stderr, "%s\n", erro->texto.c_str());
      return 1;
    }
    std::printf("segundos=%.3f entradas=%lu\n", seg, chamadas);
    return 0;
  }

  teste::FakeAppHandle app;
  auto canal = std::make_shared<Canal>();
  auto t0 = Relogio::now();
  if (!despachar_comando(tabela_modo_normal(),
                         {"extrair_cliente", Json{{"caminhoZip", argv[1]}, {"pastaDestino", argv[2]}}, canal}, app)) {
    std::fprintf(stderr, "extrair_cliente não está na tabela\n");
    return 1;
  }
  Resposta r = canal->esperar();
  double seg = std::chrono::duration<double>(Relogio::now() - t0).count();
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n", r.erro().c_str());
    return 1;
  }
  std::printf("segundos=%.3f eventos=%zu\n", seg, app.eventos().size());
  std::fflush(stdout);
  std::_Exit(0);
}
