// What an attempt reads from a response: its Content-Range, whether its
// status or the client's error may heal on another attempt, and the
// validator a resume sends back.
#include <limits>

#include "download/engine_interno.hpp"

namespace corvanta {

namespace {

std::optional<std::uint64_t> ler_numero(std::string_view s) {
  // Only plain decimal digits are accepted: no sign, spaces or empty text. The check before each
  // step refuses any value above 2^64−1 instead of wrapping.
  if (s.empty() || s.size() > 20) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

ContentRange ler_content_range(std::string_view v) {
  ContentRange r;
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (v.substr(0, 6) != "bytes ") return r;
  v.remove_prefix(6);
  auto barra = v.find('/');
  if (barra == std::string_view::npos) return r;
  std::string_view faixa = v.substr(0, barra), total = v.substr(barra + 1);
  if (total != "*") {
    r.total = ler_numero(total);
    if (!r.total) return r;
  }
  if (faixa != "*") {
    auto hif = faixa.find('-');
    if (hif == std::string_view::npos) return r;
    r.inicio = ler_numero(faixa.substr(0, hif));
    r.fim = ler_numero(faixa.substr(hif + 1));
    if (!r.inicio || !r.fim || *r.fim < *r.inicio) return r;
  }
  r.valido = true;
  return r;
}

// 408, 429 and 500–599 only. Any other status, including every 4xx besides those two, is
// permanent.
bool status_passageiro(long status) { return status == 408 || status == 429 || (status >= 500 && status <= 599); }

// Only the codes listed below count as passing. Any other code of the HTTP client is treated as
// permanent.
bool erro_passageiro(CURLcode c) {
  switch (c) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_AGAIN:
    case CURLE_HTTP3:
    case CURLE_QUIC_CONNECT_ERROR:
      return true;
    default:
      return false;
  }
}

std::string validador_de(const std::string& etag, const std::string& modificado) {
  // An ETag starting with "W/" is weak and is skipped. Without a strong ETag, Last-Modified is
  // answered, which may itself be empty.
  if (!etag.empty() && etag.rfind("W/", 0) != 0) return etag;
  return modificado;
}

}  // namespace corvanta
