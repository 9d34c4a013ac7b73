// The job's own HTTP client: one transfer handle on its own driver, set up
// once per job.
#include <mutex>

#include "download/engine_interno.hpp"

namespace corvanta {

void ClienteDownloadDeleter::operator()(ClienteDownload* c) const { delete c; }

static void iniciar_curl() {
  static std::once_flag f;
  std::call_once(f, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

ClienteDownloadPtr criar_cliente_download(std::string& erro) {
  iniciar_curl();
  ClienteDownloadPtr c(new ClienteDownload);
  c->multi = curl_multi_init();
  c->easy = curl_easy_init();
  if (!c->multi || !c->easy) {
    erro = "não foi possível iniciar o cliente HTTP";
    return nullptr;
  }
  CURL* e = c->easy;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLcode r) {
    if (rc == CURLE_OK) rc = r;
  };
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 30000L));
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L));
  set(curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L));
  set(curl_easy_setopt(e, CURLOPT_TCP_KEEPIDLE, 30L));
  set(curl_easy_setopt(e, CURLOPT_TCP_KEEPINTVL, 30L));
  set(curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, 90L));
  set(curl_easy_setopt(e, CURLOPT_MAXCONNECTS, 2L));
  set(curl_easy_setopt(e, CURLOPT_BUFFERSIZE, TAMANHO_BUFFER_RECEPCAO));
  // Redirects are followed by the attempt itself, each target checked
  // before it is requested (src/download/tentativa.cpp).
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  if (rc != CURLE_OK) {
    erro = curl_easy_strerror(rc);
    return nullptr;
  }
  curl_multi_setopt(c->multi, CURLMOPT_MAXCONNECTS, 2L);
  return c;
}

}  // namespace corvanta
