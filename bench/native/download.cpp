// Fetches one address with the download engine and prints what it cost:
//   bench_download <url> <destination> [--zip]
// Output: one line "segundos=<s> bytes=<n> eventos=<k> resultado=<r>".
// CPU time and peak memory are measured from outside (/usr/bin/time).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "download/engine.hpp"
#include "lib/app_handle.hpp"

namespace {
// Stands in for the app: it counts emitted events, reports an empty data folder and a fixed
// version, and serves as its own dialog service, where every dialog is ignored.
class AppContador : public corvanta::AppHandle, public corvanta::ServicoDialogos {
 public:
  // Every event adds one, whatever its name or payload; the using line keeps the base class's
  // other emitir overloads visible.
  void emitir(std::string_view, const std::string&) override { ++eventos; }
  using corvanta::AppHandle::emitir;
  std::filesystem::path pasta_dados() override { return {}; }
  std::string versao() override { return "bench"; }
  corvanta::ServicoDialogos& dialogos() override { return *this; }
  void mostrar(const corvanta::PedidoDialogo&, Conclusao) override {}
  unsigned long eventos = 0;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "uso: %s <url> <destino> [--zip]\n", argv[0]);
    return 2;
  }
  AppContador app;
  corvanta::JobDownload job;
  job.url = argv[1];
  job.destino = argv[2];
  job.id = "bench";
  job.evento = "progresso-download";
  // --zip only counts as the third argument.
  job.exigir_zip = argc > 3 && std::strcmp(argv[3], "--zip") == 0;
  job.app = &app;
  auto t0 = std::chrono::steady_clock::now();
  auto r = corvanta::executar_download(job);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::error_code ec;
  // The error_code form does not throw when the destination is missing; file_size then returns the
  // all-ones value.
  auto n = std::filesystem::file_size(job.destino, ec);
  // Indexed by the integer value of r.tipo, so this order must match the order of
  // ResultadoDownload::Tipo's enumerators.
  const char* nomes[] = {"concluido", "cancelado", "falhou", "nao_zip"};
  std::printf("segundos=%.3f bytes=%llu eventos=%lu resultado=%s\n", s, static_cast<unsigned long long>(n),
              app.eventos, nomes[static_cast<int>(r.tipo)]);
  // The summary line is printed for every outcome; any outcome but Concluido adds the result text
  // on stderr and exits with 1.
  if (r.tipo != corvanta::ResultadoDownload::Tipo::Concluido) {
    std::fprintf(stderr, "%s\n", r.texto.c_str());
    return 1;
  }
  return 0;
}
