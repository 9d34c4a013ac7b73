// The patch upload engine and the realm probe, measured:
//   bench_upload upload <file.zip> <put-url>
//     runs the whole upload_patch flow against an in-process web API on
//     loopback whose upload address is <put-url>; prints one line
//     "segundos=<s> bytes=<n> cpu=<s> rss_antes_kib=<k> pico_kib=<k> eventos=<n>"
//     (cpu: user+system of this process during the upload; pico: peak RSS
//     during the upload, the peak counter reset just before it starts).
//   bench_upload sonda [n]
//     n probes (default 300) of a realm whose two ports refuse; prints the
//     answer time's median, p99 and maximum in milliseconds.
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/seletores.hpp"
#include "lib/app_handle.hpp"
#include "status/status.hpp"
#include "upload/patch.hpp"

using namespace corvanta;
using Relogio = std::chrono::steady_clock;

namespace {

class AppContador : public AppHandle, public ServicoDialogos {
 public:
  void emitir(std::string_view, const std::string&) override { ++eventos; }
  using AppHandle::emitir;
  std::filesystem::path pasta_dados() override { return {}; }
  std::string versao() override { return "bench"; }
  ServicoDialogos& dialogos() override { return *this; }
  void mostrar(const PedidoDialogo&, Conclusao) override {}
  unsigned long eventos = 0;
};

long status_kib(const char* campo) {
  std::ifstream f("/proc/self/status");
  std::string linha;
  const size_t n = std::strlen(campo);
  while (std::getline(f, linha))
    if (linha.compare(0, n, campo) == 0) return std::stol(linha.substr(n + 1));
  return -1;
}

double cpu_segundos() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(r.ru_utime) + s(r.ru_stime);
}

int upload(const std::string& arquivo, const std::string& url_put) {
  httplib::Server api;
  api.Post("/api/patches/upload-url", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"upload_url":")" + url_put + R"(","chave":"bench/patch.zip"})", "application/json");
  });
  api.Post("/api/patches", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"ok":true})", "application/json");
  });
  int porta = api.bind_to_any_port("127.0.0.1");
  std::thread t([&] { api.listen_after_bind(); });
  while (!api.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  lembrar_escolha(Escolha::ZipPatch, arquivo);
  AppContador app;
  AmbienteUpload amb{"http://127.0.0.1:" + std::to_string(porta), [] { return Relogio::now(); }};

  const long rss_antes = status_kib("VmRSS:");
  { std::ofstream("/proc/self/clear_refs") << "5"; }  // resets the peak counter (VmHWM)
  const double cpu0 = cpu_segundos();
  auto t0 = Relogio::now();
  Resposta r = processar_upload_patch(app, arquivo, "bench", "", amb);
  double s = std::chrono::duration<double>(Relogio::now() - t0).count();
  const double cpu = cpu_segundos() - cpu0;
  const long pico = status_kib("VmHWM:");
  api.stop();
  t.join();
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n", r.erro().c_str());
    return 1;
  }
  std::printf("segundos=%.3f bytes=%llu cpu=%.3f rss_antes_kib=%ld pico_kib=%ld eventos=%lu\n", s,
              static_cast<unsigned long long>(std::filesystem::file_size(arquivo)), cpu, rss_antes, pico, app.eventos);
  return 0;
}

// A loopback port that nothing listens on: connecting is refused.
std::uint16_t porta_fechada() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

int sonda(int n) {
  AlvoStatus a;
  a.host = "127.0.0.1";
  a.porta_servidor = porta_fechada();
  a.porta_login = porta_fechada();
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    auto t0 = Relogio::now();
    StatusServidores st = verificar_status_servidores(a);
    ms.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - t0).count());
    if (st.server_online || st.login_online) {
      std::fprintf(stderr, "a porta deveria recusar\n");
      return 1;
    }
  }
  std::sort(ms.begin(), ms.end());
  std::printf("sonda (duas portas recusando, %d chamadas): mediana %.3f ms, p99 %.3f ms, máximo %.3f ms\n", n,
              ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "upload") == 0) return upload(argv[2], argv[3]);
  if (argc >= 2 && std::strcmp(argv[1], "sonda") == 0) return sonda(argc >= 3 ? std::atoi(argv[2]) : 300);
  std::fprintf(stderr, "uso: %s upload <arquivo.zip> <url-put> | %s sonda [n]\n", argv[0], argv[0]);
  return 2;
}
