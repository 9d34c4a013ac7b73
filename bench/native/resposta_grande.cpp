// What one web-API answer near the 16 MiB body ceiling costs the process:
// api_request (read, parse, the answer's JSON text for the page) against a
// loopback server, each shape in a child process of its own, with the
// child's peak resident memory above its resident memory before the call
// (getrusage after wait4, against /proc/self/status at the start) and the
// call's time. Shapes: 16 MiB of `[{},{},...]` (the costliest per byte),
// of `[0,0,...]`, a list of news records of the same size, and one long
// string; the costliest answers still accepted (just under the value
// limit); and a real-sized answer (200 news records) for comparison.
#include <httplib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "lib/api_request.hpp"
#include "support/fake_app.hpp"

using namespace corvanta;

namespace {

constexpr std::size_t ALVO = 16 * 1024 * 1024 - 1024;  // just under the ceiling

std::string repetir(const std::string& item, std::size_t ate) {
  std::string s = "[";
  while (s.size() + item.size() + 2 < ate) {
    if (s.size() > 1) s += ',';
    s += item;
  }
  return s + "]";
}

long rss_kib() {
  std::ifstream f("/proc/self/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind("VmRSS:", 0) == 0) return std::stol(linha.substr(6));
  return 0;
}

}  // namespace

int main() {
  const std::string noticia =
      R"({"id":123456,"titulo":"Patch 5.4.8 chegou","resumo":"Notas da versão e correções","autor":"Equipe",)"
      R"("criadoEm":"2024-05-01T12:00:00Z","tags":["patch","notas"]})";
  struct Forma {
    const char* nome;
    std::string corpo;
  };
  std::vector<Forma> formas = {
      {"[{},{},...]", repetir("{}", ALVO)},
      {"[0,0,...]", repetir("0", ALVO)},
      {"news records", repetir(noticia, ALVO)},
      {"one long string", "{\"texto\":\"" + std::string(ALVO - 12, 'a') + "\"}"},
      // The most an answer may still cost: just under the value limit.
      {"249,999 x {}", repetir("{}", 3 * 249999)},
      {"249,999 strings of 64", repetir("\"" + std::string(64, 's') + "\"", 67 * 249999)},
      {"200 news records (real size)", repetir(noticia, 200 * (noticia.size() + 1))},
  };

  httplib::Server srv;
  srv.Get(R"(/api/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    res.set_content(formas[std::stoul(req.matches[1])].corpo, "application/json");
  });
  int porta = srv.bind_to_any_port("127.0.0.1");
  std::thread t([&] { srv.listen_after_bind(); });
  while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(porta);

  char modelo[] = "/tmp/corvanta-bench-resposta-XXXXXX";
  std::filesystem::path dados = ::mkdtemp(modelo);
  std::printf("api_request, one answer each in a child process (peak RSS above the RSS before the call):\n");
  for (std::size_t i = 0; i < formas.size(); ++i) {
    int tubo[2];
    if (::pipe(tubo) != 0) return 1;
    pid_t filho = ::fork();
    if (filho == 0) {
      ::close(tubo[0]);
      long antes = rss_kib();
      teste::FakeAppHandle app(dados);
      ClienteHttp cliente;
      AmbienteApi amb{base, [&]() -> ClienteHttp& { return cliente; }};
      auto t0 = std::chrono::steady_clock::now();
      Resposta r = api_request(ApiRequest{"GET", "/api/" + std::to_string(i), std::nullopt}, app, amb);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      char linha[512];
      std::snprintf(linha, sizeof linha, "%ld %.0f %s %.120s", antes, ms, r.ok() ? "ok" : "refused",
                    r.ok() ? "" : r.erro().c_str());
      (void)!::write(tubo[1], linha, std::strlen(linha));
      ::_exit(0);
    }
    ::close(tubo[1]);
    char buf[512] = {};
    ssize_t n = ::read(tubo[0], buf, sizeof buf - 1);
    ::close(tubo[0]);
    int status = 0;
    rusage uso{};
    ::wait4(filho, &status, 0, &uso);
    long antes = 0;
    double ms = 0;
    char estado[16] = {};
    int lidos = 0;
    if (n > 0) std::sscanf(buf, "%ld %lf %15s %n", &antes, &ms, estado, &lidos);
    std::printf("  %-30s %6.1f MiB of text: %7.1f MiB peak above start, %6.0f ms, %s%s%s\n", formas[i].nome,
                static_cast<double>(formas[i].corpo.size()) / (1024.0 * 1024.0),
                static_cast<double>(uso.ru_maxrss - antes) / 1024.0, ms, estado, lidos ? ": " : "",
                lidos ? buf + lidos : "");
  }
  srv.stop();
  t.join();
  std::filesystem::remove_all(dados);
  return 0;
}
