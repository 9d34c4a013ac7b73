// What the engine's own files share and its callers never see: the HTTP
// client's handles, the size of a file on disk, what a response's head says,
// and one attempt.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "download/engine.hpp"

namespace corvanta {

class ClienteDownload {
 public:
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  ~ClienteDownload() {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

// The size of a regular file at `p`; a link (never followed) or anything
// else counts as 0.
std::uint64_t tamanho_arquivo(const std::filesystem::path& p);

// The outcome of one attempt: the job's end, or a failed attempt.
struct FimTentativa {
  std::optional<ResultadoDownload> resultado;  // the job ends with this
  std::string falha;                           // otherwise the attempt failed with this
  bool permanente = false;                     // a failure that another attempt cannot heal
};

// "bytes A-B/T", "bytes */T" (T may be "*"). Missing parts are nullopt.
struct ContentRange {
  bool valido = false;
  std::optional<std::uint64_t> inicio;
  std::optional<std::uint64_t> fim;  // the last byte, inclusive
  std::optional<std::uint64_t> total;
};

ContentRange ler_content_range(std::string_view v);

// HTTP statuses worth another attempt: time-out, too many requests, server errors.
bool status_passageiro(long status);

// Errors of the HTTP client that another attempt may heal: the network, the
// name service, time-outs and connections cut short. A refused certificate,
// an unsupported address or a redirect loop stay as they are.
bool erro_passageiro(CURLcode c);

// A strong ETag, else Last-Modified: what the resume asks the server to
// match with If-Range. A weak ETag cannot be used there.
std::string validador_de(const std::string& etag, const std::string& modificado);

// Runs one attempt of `job` on `cliente`. The references carry what the
// attempts of one job learn and hand on to the next one.
FimTentativa executar_tentativa(const JobDownload& job, ClienteDownload& cli, ControleDownload& ctl,
                                RelogioDownload& rel, std::uint64_t& total_conhecido, bool& reiniciar_do_zero,
                                EstadoRetomada& retomada, std::uint64_t& total_objeto, int& recusas_416);

}  // namespace corvanta
