/*
 * Reads dotted version texts into 32-bit parts and compares them. partes_versao skips unreadable
 * pieces, versao_desatualizada pads the shorter list with zeros, and versao_limpa requires every
 * piece to read, so versao_impressa_confere accepts only two clean texts whose parts are equal.
 */
#include "version/versao.hpp"

#include <algorithm>
#include <optional>

namespace corvanta {

namespace {

// Accepts one optional '+' followed by decimal digits. It stops as soon as the value exceeds 32
// bits, so "4294967296" gives none.
std::optional<std::uint32_t> ler_parte(std::string_view p) {
  if (!p.empty() && p.front() == '+') p.remove_prefix(1);
  if (p.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : p) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

}  // namespace

std::vector<std::uint32_t> partes_versao(std::string_view texto) {
  while (!texto.empty() && texto.front() == 'v') texto.remove_prefix(1);
  std::vector<std::uint32_t> partes;
  for (;;) {
    const auto ponto = texto.find('.');
    // A piece that does not read is skipped, so "1.x.3" gives {1, 3}.
    if (auto v = ler_parte(texto.substr(0, ponto))) partes.push_back(*v);
    if (ponto == std::string_view::npos) break;
    texto.remove_prefix(ponto + 1);
  }
  return partes;
}

// Missing places count as 0. "0.4" against "0.4.1" compares 0 with 1 at the third place and gives
// true.
bool versao_desatualizada(std::string_view a, std::string_view b) {
  const auto pa = partes_versao(a);
  const auto pb = partes_versao(b);
  const std::size_t n = std::max(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t x = i < pa.size() ? pa[i] : 0;
    const std::uint32_t y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

bool versao_limpa(std::string_view texto) {
  while (!texto.empty() && texto.front() == 'v') texto.remove_prefix(1);
  for (;;) {
    const auto ponto = texto.find('.');
    const std::string_view peca = texto.substr(0, ponto);
    // Refuses a leading '+' that ler_parte alone would accept, so every piece of a clean version
    // is plain digits.
    if (peca.empty() || peca.front() == '+' || !ler_parte(peca)) return false;
    if (ponto == std::string_view::npos) return true;
    texto.remove_prefix(ponto + 1);
  }
}

bool versao_impressa_confere(std::string_view linha, std::string_view publicada) {
  // Equality is tested as "neither is older", so "0.4" and "0.4.0" match.
  return versao_limpa(linha) && versao_limpa(publicada) && !versao_desatualizada(linha, publicada) &&
         !versao_desatualizada(publicada, linha);
}

}  // namespace corvanta
