// The engine's pieces with exact rules: percent, speed and the progress
// payload, the checks of a fresh body's start, the wait between attempts and
// the texts of errors.
#include <curl/curl.h>

#include <cmath>
#include <limits>

#include "download/engine.hpp"

namespace corvanta {
using Relogio = std::chrono::steady_clock;

std::uint64_t calcular_porcentagem(std::uint64_t baixado, std::uint64_t total) {
  if (total == 0) return 0;
  // The 128-bit product cannot overflow for any 64-bit `baixado`. For example, 50 of 200 gives 25,
  // and 300 of 200 gives 150, which is capped to 100.
  unsigned __int128 p = static_cast<unsigned __int128>(baixado) * 100u / total;
  return p > 100 ? 100 : static_cast<std::uint64_t>(p);
}

std::uint64_t calcular_velocidade(std::uint64_t delta, std::chrono::nanoseconds decorrido) {
  auto ns = decorrido.count();
  if (ns <= 0) return 0;
  // Whole seconds and the nanosecond remainder are converted separately, so the fraction keeps its
  // precision even for long spans.
  double segundos = static_cast<double>(ns / 1000000000) + static_cast<double>(ns % 1000000000) / 1e9;
  if (segundos == 0.0 || std::isinf(segundos)) return 0;
  double v = std::round(static_cast<double>(delta) / segundos);
  if (!(v > 0)) return 0;
  // This is 2^64. Converting a double at or above it to uint64_t would be undefined, so such a
  // value saturates to the maximum.
  if (v >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

Json payload_progresso(std::uint64_t baixado, std::uint64_t total, std::uint64_t velocidade,
                       std::string_view estado) {
  Json j = Json::object();
  j["baixado"] = baixado;
  j["estado"] = std::string(estado);
  j["porcentagem"] = calcular_porcentagem(baixado, total);
  j["total"] = total;
  j["velocidade"] = velocidade;
  return j;
}

void emitir_progresso(AppHandle* app, std::string_view evento, std::uint64_t baixado,
                      std::uint64_t total, std::uint64_t velocidade, std::string_view estado) {
  // No app means no event. Any exception from emitting is swallowed, so progress reporting can
  // never end a download.
  if (!app) return;
  try {
    app->emitir(evento, payload_progresso(baixado, total, velocidade, estado));
  } catch (...) {
  }
}

std::string utf8_com_substituicao(std::string_view s) {
  static const char SUBST[] = "\xEF\xBF\xBD";
  std::string r;
  r.reserve(s.size());
  std::size_t i = 0;
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  while (i < s.size()) {
    unsigned char c = b[i];
    if (c < 0x80) {
      r.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // A lead byte fixes how many continuation bytes follow, and `lo`/`hi` narrow the range of the
    // second byte. E0 and F0 refuse overlong forms, ED refuses surrogates, and F4 stops at
    // U+10FFFF. The bytes 80–C1 and F5–FF leave n at 0.
    if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if (c == 0xE0) { n = 2; lo = 0xA0; }
    else if (c >= 0xE1 && c <= 0xEC) n = 2;
    else if (c == 0xED) { n = 2; hi = 0x9F; }
    else if (c >= 0xEE && c <= 0xEF) n = 2;
    else if (c == 0xF0) { n = 3; lo = 0x90; }
    else if (c >= 0xF1 && c <= 0xF3) n = 3;
    else if (c == 0xF4) { n = 3; hi = 0x8F; }
    if (n == 0) {
      r += SUBST;
      ++i;
      continue;
    }
    // Maximal subpart: as many valid continuation bytes as there are, then
    // one replacement for the whole broken sequence.
    std::size_t j = 1;
    bool ok = true;
    for (; j <= n; ++j) {
      // Running out of input mid-sequence is a break like a bad byte. For example, "E2 82" at the
      // end gives j=2, so both bytes become one U+FFFD.
      if (i + j >= s.size()) { ok = false; break; }
      unsigned char d = b[i + j];
      unsigned char l = j == 1 ? lo : 0x80, h = j == 1 ? hi : 0xBF;
      if (d < l || d > h) { ok = false; break; }
    }
    if (ok) {
      r.append(s.substr(i, n + 1));
      i += n + 1;
    } else {
      r += SUBST;
      // Skips the lead byte and its j-1 valid continuation bytes. The offending byte is examined
      // again as a new start. For example, "E2 41" gives U+FFFD followed by "A".
      i += j;
    }
  }
  return r;
}

bool parece_html(std::string_view inicio) {
  // Decoding first makes the window valid UTF-8. Only ASCII letters are then lowercased, and
  // either marker may appear anywhere in the first 64 bytes.
  std::string t = utf8_com_substituicao(inicio.substr(0, JANELA_HTML));
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t.find("<!doctype") != std::string::npos || t.find("<html") != std::string::npos;
}

bool parece_zip(std::string_view inicio) {
  // A start shorter than 2 bytes fails. So does a body that begins with "PK" but carries an HTML
  // marker within its first 64 bytes.
  return inicio.size() >= 2 && !parece_html(inicio) && inicio[0] == 'P' && inicio[1] == 'K';
}

// The wait doubles from 1000 ms: n=2 gives 2000, n=5 gives 16000, and n=6 gives 32000, which is
// capped to 30000. The n-1 ≥ 15 guard keeps the shift small for large n.
std::chrono::milliseconds espera_apos_tentativa(int n) {
  if (n <= 1) return PRIMEIRA_ESPERA_RETRY;
  if (n - 1 >= 15) return ATRASO_MAXIMO_RETRY;
  std::chrono::milliseconds ms = PRIMEIRA_ESPERA_RETRY * (1L << (n - 1));
  return ms < ATRASO_MAXIMO_RETRY ? ms : ATRASO_MAXIMO_RETRY;
}

// Connection, time-out and resolution codes get a hint after an em dash. Any other code returns
// the text unchanged.
std::string descrever_erro_rede(int codigo, std::string_view texto) {
  std::string e(texto);
  switch (codigo) {
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_GOT_NOTHING:
      return e + " \xE2\x80\x94 conexão interrompida (rede/timeout). O launcher vai tentar retomar automaticamente.";
    case CURLE_OPERATION_TIMEDOUT:
      return e + " \xE2\x80\x94 tempo esgotado na conexão.";
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return e + " \xE2\x80\x94 falha ao conectar no servidor.";
    default:
      return e;
  }
}

std::string cortar_utf8(std::string_view texto, std::size_t limite) {
  if (texto.size() <= limite) return std::string(texto);
  std::size_t corte = limite;
  // Byte `corte` continues a character that begins earlier: move back to
  // that character's start.
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
  return std::string(texto.substr(0, corte));
}

std::optional<std::uint64_t> MedidorVelocidade::apos_pedaco(std::uint64_t baixado, Relogio::time_point agora) {
  auto decorrido = agora - t_;
  // Nothing is emitted until strictly more than 400 ms have passed since the last base. Then the
  // speed covers that whole span and the base moves on. For example, 100000 more bytes after 500
  // ms gives 200000 B/s.
  if (decorrido <= INTERVALO_PROGRESSO_DOWNLOAD) return std::nullopt;
  // A count below the base (after a restart from byte 0) counts as 0 bytes, not a wrapped
  // difference.
  std::uint64_t delta = baixado > base_ ? baixado - base_ : 0;
  auto v = calcular_velocidade(delta, std::chrono::duration_cast<std::chrono::nanoseconds>(decorrido));
  base_ = baixado;
  t_ = agora;
  return v;
}

}  // namespace corvanta
