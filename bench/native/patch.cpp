// Applies one patch with the launcher's command body and prints where the
// time went:
//   bench_patch <url> <game folder> <temporary folder> <app-data folder> <pagina|sem-pagina>
//   bench_patch --payload   (the cost of one per-entry payload alone)
// "pagina": every event takes the shell's road to a listening page: the
// payload is checked as JSON, handed to the main thread with the shell's own
// `invocar_no_principal` (a GLib main loop on another thread), wrapped in
// the page script there and written to a pipe that a third thread drains
// (the web process's side). "sem-pagina": events are dropped where
// they are emitted. Prints the download seconds (until the extraction
// marker), the unpack seconds (marker to the last per-entry event), the
// seconds from the marker to the answer (also the archive's removal and the
// configuration save), the CPU seconds of the whole process from the marker
// until the page side has taken every event, and the number of events.
#include <glib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "download/engine.hpp"
#include "lib/app_handle.hpp"
#include "patch/aplicacao.hpp"
#include "shell/gtk/principal.hpp"

using namespace corvanta;
using Relogio = std::chrono::steady_clock;

namespace {

// CPU seconds (user + system) of the whole process so far, every thread.
double cpu_processo() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class AppBench : public AppHandle, public ServicoDialogos {
 public:
  AppBench(std::filesystem::path dados, bool pagina) : dados_(std::move(dados)), pagina_(pagina) {
    if (!pagina_) return;
    loop_ = g_main_loop_new(nullptr, FALSE);
    std::atomic<bool> marcado{false};
    principal_ = std::thread([this, &marcado] {
      gtk::marcar_thread_principal();
      marcado = true;
      g_main_loop_run(loop_);
    });
    while (!marcado.load()) std::this_thread::yield();
    if (::pipe(tubo_) != 0) std::abort();
    leitor_ = std::thread([this] {
      char b[65536];
      while (::read(tubo_[0], b, sizeof b) > 0) {
      }
    });
  }
  // Waits until the page side has taken every event.
  void drenar() {
    if (!pagina_) return;
    while (entregues_.load() < emitidos_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~AppBench() override {
    if (!pagina_) return;
    drenar();
    g_main_loop_quit(loop_);
    g_main_context_wakeup(nullptr);
    principal_.join();
    ::close(tubo_[1]);
    leitor_.join();
    ::close(tubo_[0]);
    g_main_loop_unref(loop_);
  }

  void emitir(std::string_view evento, const std::string& payload_json) override {
    if (payload_json.find("\"fase\":\"extraindo\",\"porcentagem\":0,\"total\":0") != std::string::npos)
    {
      marcador = Relogio::now();
      cpu_marcador = cpu_processo();
    }
    ultimo = Relogio::now();
    ++emitidos_;
    if (!pagina_) return;
    // As the shell does: only well-formed JSON, handed to the main thread,
    // where the page script is built and sent.
    if (!Json::accept(payload_json)) return;
    gtk::invocar_no_principal([this, evento = std::string(evento), payload = payload_json] {
      std::string script = "window.__CORVANTA_EVENTO__&&window.__CORVANTA_EVENTO__(" +
                           Json(evento).dump(-1, ' ', false, Json::error_handler_t::replace) + "," + payload + ");";
      const char* d = script.data();
      std::size_t n = script.size();
      while (n > 0) {
        ssize_t w = ::write(tubo_[1], d, n);
        if (w <= 0) break;
        d += w;
        n -= static_cast<std::size_t>(w);
      }
      ++entregues_;
    });
  }
  using AppHandle::emitir;
  std::filesystem::path pasta_dados() override { return dados_; }
  std::string versao() override { return "0.3.18"; }
  ServicoDialogos& dialogos() override { return *this; }
  void mostrar(const PedidoDialogo&, Conclusao) override {}

  Relogio::time_point marcador{}, ultimo{};
  double cpu_marcador = 0;
  long eventos() const { return emitidos_.load(); }

 private:
  std::filesystem::path dados_;
  bool pagina_;
  GMainLoop* loop_ = nullptr;
  std::thread principal_, leitor_;
  int tubo_[2] = {-1, -1};
  std::atomic<long> emitidos_{0}, entregues_{0};
};

}  // namespace

int main(int argc, char** argv) {
  // bench_patch --payload: what one per-entry event costs the extracting
  // thread itself (the payload and its JSON text), in microseconds.
  if (argc == 2 && std::strcmp(argv[1], "--payload") == 0) {
    const std::uint32_t n = 1000000;
    std::size_t bytes = 0;
    auto t0 = Relogio::now();
    for (std::uint32_t k = 1; k <= n; ++k) bytes += payload_progresso_extracao_patch(k, n).dump().size();
    double s = std::chrono::duration<double>(Relogio::now() - t0).count();
    std::printf("payload=%.3f bytes=%zu\n", s / n * 1e6, bytes / n);
    return 0;
  }
  if (argc < 6) {
    std::fprintf(stderr, "uso: %s <url> <pasta do jogo> <pasta temporária> <pasta de dados> <pagina|sem-pagina>\n",
                 argv[0]);
    return 2;
  }
  std::filesystem::create_directories(argv[3]);
  std::filesystem::create_directories(argv[4]);
  bool pagina = std::strcmp(argv[5], "pagina") == 0;
  double download = 0, extracao = 0, resposta = 0, cpu = 0;
  long eventos = 0;
  {
    AppBench app(argv[4], pagina);
    auto t0 = Relogio::now();
    Resposta r = baixar_e_aplicar_patch(argv[1], "1.0", argv[2], app, argv[3], relogio_sistema());
    auto t1 = Relogio::now();
    if (!r.ok()) {
      std::fprintf(stderr, "%s\n", r.erro().c_str());
      return 1;
    }
    app.drenar();
    cpu = cpu_processo() - app.cpu_marcador;
    download = std::chrono::duration<double>(app.marcador - t0).count();
    extracao = std::chrono::duration<double>(app.ultimo - app.marcador).count();
    resposta = std::chrono::duration<double>(t1 - app.marcador).count();
    eventos = app.eventos();
  }
  std::printf("download=%.3f extracao=%.3f resposta=%.3f cpu=%.3f eventos=%ld\n", download, extracao, resposta, cpu,
              eventos);
  return 0;
}
