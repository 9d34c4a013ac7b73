// api_request's overhead against a loopback server: the same small JSON
// GET timed three ways, each over a kept-alive connection:
//   curl      - a bare libcurl easy handle reused for every request
//   cliente   - the shared client (ClienteHttp::executar)
//   comando   - the whole command: origin check, cookie, client, Set-Cookie,
//               charset decoding, JSON parse and the answer's JSON text
// Prints microseconds per request (median and mean) and the overhead of
// each layer over bare libcurl (median against median; the variants take
// turns request by request, so load on the machine hits all alike).
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "lib/api_request.hpp"
#include "lib/cookie.hpp"
#include "support/fake_app.hpp"

using namespace corvanta;
using Relogio = std::chrono::steady_clock;

namespace {

struct Medida {
  double mediana, media;
};

Medida resumo(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size())};
}

// Runs the variants in turn, one request each per round, so that every
// variant sees the same load on the machine.
std::vector<Medida> medir_intercalado(int n, const std::vector<std::function<void()>>& fs) {
  for (int i = 0; i < n / 10; ++i)
    for (auto& f : fs) f();
  std::vector<std::vector<double>> us(fs.size());
  for (int i = 0; i < n; ++i)
    for (size_t k = 0; k < fs.size(); ++k) {
      auto a = Relogio::now();
      fs[k]();
      us[k].push_back(std::chrono::duration<double, std::micro>(Relogio::now() - a).count());
    }
  std::vector<Medida> r;
  for (auto& v : us) r.push_back(resumo(std::move(v)));
  return r;
}

size_t juntar(char* p, size_t t, size_t n, void* ud) {
  static_cast<std::string*>(ud)->append(p, t * n);
  return t * n;
}

}  // namespace

int main() {
  const std::string corpo =
      R"({"jogadoresOnline":1234,"noticias":[{"id":1,"titulo":"Patch 5.4.8","resumo":"Notas da versão"},)"
      R"({"id":2,"titulo":"Evento","resumo":"Fim de semana de XP em dobro"}],"servidor":"online"})";
  httplib::Server srv;
  srv.Get("/api/stats", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sessao=abc123; Path=/; HttpOnly");  // the same cookie every time
    res.set_content(corpo, "application/json; charset=utf-8");
  });
  srv.Get("/api/noticias", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(corpo, "application/json; charset=utf-8");
  });
  long contador = 0;
  srv.Post("/api/login", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sessao=s" + std::to_string(++contador) + "; Path=/; HttpOnly");
    res.set_content(R"({"ok":true})", "application/json");
  });
  srv.set_tcp_nodelay(true);  // otherwise Nagle and delayed ACKs add 40 ms per answer
  int porta = srv.bind_to_any_port("127.0.0.1");
  std::thread t([&] { srv.listen_after_bind(); });
  while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(porta);
  const std::string url = base + "/api/stats";
  const int N = 3000;

  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* e = curl_easy_init();
  std::string buf;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, juntar);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &buf);

  ClienteHttp cliente;
  PedidoHttp p;
  p.url = url;

  char modelo[] = "/tmp/corvanta-bench-api-XXXXXX";
  std::filesystem::path dados = ::mkdtemp(modelo);
  teste::FakeAppHandle app(dados);
  AmbienteApi amb{base, [&]() -> ClienteHttp& { return cliente; }};
  ApiRequest pedido{"get", "/api/stats", std::nullopt};
  ApiRequest sem_cookie{"get", "/api/noticias", std::nullopt};
  bool ok = true;
  auto m = medir_intercalado(N, {
                                    [&] {
                                      buf.clear();
                                      curl_easy_perform(e);
                                    },
                                    [&] { (void)cliente.executar(p); },
                                    [&] { ok = api_request(pedido, app, amb).ok() && ok; },
                                    [&] { ok = api_request(sem_cookie, app, amb).ok() && ok; },
                                });
  auto curl = m[0], cli = m[1], cmd = m[2], cmd2 = m[3];
  ApiRequest novo_cookie{"post", "/api/login", Json{{"usuario", "jogador"}, {"senha", "x"}}};
  auto cmd3 = medir_intercalado(N / 10, {[&] { ok = api_request(novo_cookie, app, amb).ok() && ok; }})[0];
  curl_easy_cleanup(e);

  std::printf("api_request contra 127.0.0.1 (cpp-httplib), GET de %zu bytes de JSON, %d pedidos cada:\n",
              corpo.size(), N);
  std::printf("  libcurl puro (handle reutilizado): mediana %7.1f us, média %7.1f us\n", curl.mediana, curl.media);
  std::printf("  ClienteHttp::executar:             mediana %7.1f us, média %7.1f us  (%+.1f us)\n", cli.mediana,
              cli.media, cli.mediana - curl.mediana);
  std::printf("  comando api_request completo:      mediana %7.1f us, média %7.1f us  (%+.1f us sobre libcurl)\n",
              cmd.mediana, cmd.media, cmd.mediana - curl.mediana);
  std::printf("    o mesmo, resposta sem Set-Cookie: mediana %7.1f us, média %7.1f us\n", cmd2.mediana, cmd2.media);
  std::printf("    POST com corpo e cookie novo a cada resposta (grava cookies.txt, fsync): mediana %7.1f us, "
              "média %7.1f us%s\n",
              cmd3.mediana, cmd3.media, ok ? "" : "  [FALHAS!]");
  srv.stop();
  t.join();
  std::filesystem::remove_all(dados);
  return ok ? 0 : 1;
}
