/*
 * Serves the embedded front end. A request path is reduced to an asset name, and the name is
 * matched to a stored key through fall-backs that end at the main page. That entry's Brotli stream
 * is then unpacked afresh, and a content type is picked from the name and the unpacked bytes. The
 * asset set keeps its entries sorted by path, and every lookup depends on that order. Nothing here
 * keeps state between requests.
 */
#include "app_config/assets.hpp"

#include <brotli/decode.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace corvanta {

// Sorting once here is what lets procurar use a binary search. Entries with equal paths are kept,
// and since std::sort is not stable, which of them a lookup finds is not fixed.
ConjuntoAssets::ConjuntoAssets(std::vector<EntradaAsset> entradas) : entradas_(std::move(entradas)) {
  std::sort(entradas_.begin(), entradas_.end(),
            [](const EntradaAsset& a, const EntradaAsset& b) { return a.caminho < b.caminho; });
}

const EntradaAsset* ConjuntoAssets::procurar(std::string_view chave) const {
  // lower_bound gives the first entry not less than the key, and the equality check below turns
  // that into an exact match or nullptr, so "/index" never finds "/index.html".
  auto it = std::lower_bound(entradas_.begin(), entradas_.end(), chave,
                             [](const EntradaAsset& e, std::string_view k) { return e.caminho < k; });
  if (it == entradas_.end() || it->caminho != chave) return nullptr;
  return &*it;
}

static int valor_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decodificar_percent(std::string_view caminho) {
  std::string bytes;
  bytes.reserve(caminho.size());
  for (std::size_t i = 0; i < caminho.size(); ++i) {
    // An escape needs two characters after the '%'. So "a%4" or a trailing "%" is copied as it is,
    // and so is "%zz", because valor_hex rejects the non-hex digits. Example: "a%20b" gives "a b".
    if (caminho[i] == '%' && i + 2 < caminho.size()) {
      int a = valor_hex(caminho[i + 1]), b = valor_hex(caminho[i + 2]);
      if (a >= 0 && b >= 0) {
        bytes.push_back(static_cast<char>(a * 16 + b));
        i += 2;
        continue;
      }
    }
    bytes.push_back(caminho[i]);
  }
  // Decoding can produce any byte, so the result goes through GLib's UTF-8 repair before it is
  // used as a key. The GLib copy is freed with g_free once it has been copied into a std::string.
  gchar* valido = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string r(valido);
  g_free(valido);
  return r;
}

std::string nome_do_caminho(std::string_view caminho) {
  // Only one trailing "/" is dropped, and it is dropped before decoding. An encoded "%2F" at the
  // end still becomes a separator and is then dropped below as an empty part.
  if (!caminho.empty() && caminho.back() == '/') caminho.remove_suffix(1);
  std::string decodificado = decodificar_percent(caminho);
  std::string_view resto = decodificado;
  if (!resto.empty() && resto.front() == '/') resto.remove_prefix(1);
  // The components of the name, joined by "/": empty and "." parts vanish.
  std::string nome;
  std::size_t i = 0;
  // Decoding comes before the split, so "%2F" also separates parts. Example: "/docs/%2E/a%20b/"
  // loses its last "/", decodes to "/docs/./a b", loses its first "/" and keeps the parts "docs"
  // and "a b", giving "docs/a b".
  while (i <= resto.size()) {
    std::size_t fim = resto.find('/', i);
    if (fim == std::string_view::npos) fim = resto.size();
    std::string_view parte = resto.substr(i, fim - i);
    if (!parte.empty() && parte != ".") {
      if (!nome.empty()) nome.push_back('/');
      nome.append(parte);
    }
    i = fim + 1;
  }
  // An empty path, "/" or a path made only of "." and empty parts names the main page.
  return nome.empty() ? std::string("index.html") : nome;
}

std::optional<std::string> resolver_chave(const ConjuntoAssets& assets, std::string_view nome) {
  const std::string base = "/" + std::string(nome);
  // The candidates for the name "ajustes" are tried in this order: "/ajustes", "/ajustes.html",
  // "/ajustes/index.html", then "/index.html". Any unknown name gets the main page, so nullopt
  // comes only when "/index.html" itself is absent.
  for (const std::string& chave : {base, base + ".html", base + "/index.html", std::string("/index.html")}) {
    if (assets.procurar(chave)) return chave;
  }
  return std::nullopt;
}

static bool comeca_com(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

static bool comeca_com_sem_caixa(std::string_view s, std::string_view p) {
  if (s.size() < p.size()) return false;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(p[i])))
      return false;
  return true;
}

// Recognises a handful of formats by their signature; empty when unknown.
static std::string tipo_pelo_conteudo(std::string_view c) {
  using namespace std::string_view_literals;
  // The checks run in order and stop at the first match. Each signature is compared against the
  // start of the bytes, so content shorter than a signature never matches it.
  if (comeca_com(c, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
  if (comeca_com(c, "\x00\x01\x00\x00\x00"sv) || comeca_com(c, "true"sv) || comeca_com(c, "OTTO"sv))
    return "application/font-sfnt";
  if (comeca_com(c, "wOFF"sv)) return "application/font-woff";
  if (comeca_com(c, "wOF2"sv)) return "font/woff2";
  if (comeca_com(c, "\xff\xd8\xff"sv)) return "image/jpeg";
  if (comeca_com(c, "GIF87a"sv) || comeca_com(c, "GIF89a"sv)) return "image/gif";
  if (c.size() >= 12 && comeca_com(c, "RIFF"sv) && c.substr(8, 4) == "WEBP"sv) return "image/webp";
  if (comeca_com(c, "\x00\x00\x01\x00"sv)) return "image/vnd.microsoft.icon";
  if (c.size() >= 12 && c.substr(4, 4) == "ftyp"sv) return "video/mp4";
  if (comeca_com(c, "\x1a\x45\xdf\xa3"sv)) return "video/webm";
  // An HTML document start, after leading white space and a byte-order mark.
  std::string_view t = c;
  // The markup test skips a UTF-8 byte-order mark and any leading spaces, tabs and line breaks,
  // and it ignores letter case. So a page starting with a line break and "<!DOCTYPE HTML>" is
  // still HTML.
  if (comeca_com(t, "\xef\xbb\xbf"sv)) t.remove_prefix(3);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
    t.remove_prefix(1);
  if (comeca_com_sem_caixa(t, "<!doctype html") || comeca_com_sem_caixa(t, "<html")) return "text/html";
  return {};
}

static std::string tipo_pela_extensao(std::string_view nome) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> tabela{{
      {"html", "text/html"},        {"htm", "text/html"},
      {"js", "text/javascript"},    {"mjs", "text/javascript"},
      {"css", "text/css"},          {"ico", "image/vnd.microsoft.icon"},
      {"svg", "image/svg+xml"},     {"png", "image/png"},
      {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},         {"webp", "image/webp"},
      {"json", "application/json"}, {"ttf", "font/ttf"},
      {"otf", "font/otf"},          {"woff", "font/woff"},
      {"woff2", "font/woff2"},      {"mp4", "video/mp4"},
      {"webm", "video/webm"},       {"txt", "text/plain"},
      {"wasm", "application/wasm"}, {"xml", "application/xml"},
  }};
  std::size_t barra = nome.rfind('/');
  std::string_view arquivo = barra == std::string_view::npos ? nome : nome.substr(barra + 1);
  std::size_t ponto = arquivo.rfind('.');
  // A name with no dot in its last part, such as the fall-back name "ajustes", is typed as HTML,
  // and so is any ending missing from the table.
  if (ponto == std::string_view::npos) return "text/html";
  std::string ext(arquivo.substr(ponto + 1));
  // The ending is lower-cased before the table lookup, so "logo.PNG" matches "png".
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& [e, t] : tabela)
    if (e == ext) return std::string(t);
  return "text/html";
}

std::string tipo_conteudo(std::string_view nome, std::string_view conteudo) {
  // This test comes first because tipo_pelo_conteudo has no SVG signature, and it is
  // case-sensitive. Example: "app.js" with unrecognised bytes has no signature match, falls to its
  // ending "js" and gets "text/javascript".
  if (nome.size() >= 4 && nome.substr(nome.size() - 4) == ".svg") return "image/svg+xml";
  std::string t = tipo_pelo_conteudo(conteudo);
  if (t.empty() || t == "text/plain") return tipo_pela_extensao(nome);
  return t;
}

std::optional<std::string> descomprimir_brotli(const unsigned char* dados, std::size_t tamanho,
                                               std::string& saida) {
  saida.clear();
  BrotliDecoderState* s = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!s) return std::string("sem memória para o descompressor");
  std::size_t disp_entrada = tamanho;
  const uint8_t* prox_entrada = dados;
  std::array<uint8_t, 65536> buf;
  BrotliDecoderResult r;
  do {
    std::size_t disp_saida = buf.size();
    uint8_t* prox_saida = buf.data();
    // Each pass fills at most one 64 KiB buffer, and the loop repeats only while the decoder
    // reports more output pending. All the input is given at once, so a stream that still wants
    // input is cut short and is reported as incomplete.
    r = BrotliDecoderDecompressStream(s, &disp_entrada, &prox_entrada, &disp_saida, &prox_saida, nullptr);
    saida.append(reinterpret_cast<const char*>(buf.data()), buf.size() - disp_saida);
  } while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  std::optional<std::string> erro;
  if (r == BROTLI_DECODER_RESULT_ERROR)
    erro = std::string("fluxo Brotli inválido: ") + BrotliDecoderErrorString(BrotliDecoderGetErrorCode(s));
  else if (r != BROTLI_DECODER_RESULT_SUCCESS)
    erro = "fluxo Brotli incompleto";
  else if (disp_entrada != 0)
    erro = "bytes após o fim do fluxo Brotli";
  // The decoder is destroyed on every path once it has been created. On failure the partial output
  // is cleared, so a caller never gets half an asset.
  BrotliDecoderDestroyInstance(s);
  if (erro) saida.clear();
  return erro;
}

std::optional<AssetServido> servir_asset(const ConjuntoAssets& assets, std::string_view caminho,
                                         std::string* erro) {
  std::string nome = nome_do_caminho(caminho);
  auto chave = resolver_chave(assets, nome);
  if (!chave) {
    if (erro) *erro = "a página principal não está no conjunto de assets";
    return std::nullopt;
  }
  // procurar cannot return nullptr here, because resolver_chave returns only a key that procurar
  // has already found.
  const EntradaAsset* e = assets.procurar(*chave);
  AssetServido s;
  s.chave = *chave;
  if (auto falha = descomprimir_brotli(e->dados, e->tamanho, s.conteudo)) {
    if (erro) *erro = *chave + ": " + *falha;
    return std::nullopt;
  }
  // The type is chosen for the name that was asked for (its ".svg" ending,
  // then the bytes served, then its ending); a fall-back page is still
  // recognised as HTML by its first bytes.
  s.tipo = tipo_conteudo(nome, s.conteudo);
  return s;
}

}  // namespace corvanta
