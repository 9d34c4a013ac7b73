// Serving the embedded front end: path rules, fall-backs, content types,
// Brotli unpacking.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app_config/assets.hpp"

namespace corvanta {
namespace {

// Compresses s with the default Brotli settings, the format the asset set stores. The buffer uses
// the encoder's upper bound plus slack, and n is reduced to the real output size. The EXPECT
// inside marks an encoder failure in whichever test called it.
std::string comprimir(const std::string& s) {
  std::string out(BrotliEncoderMaxCompressedSize(s.size()) + 16, '\0');
  size_t n = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, s.size(),
                                    reinterpret_cast<const uint8_t*>(s.data()), &n,
                                    reinterpret_cast<uint8_t*>(out.data())));
  out.resize(n);
  return out;
}

// The explicit lengths are needed because these byte prefixes contain NUL bytes, which would
// otherwise end the strings early.
const std::string PNG = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const std::string TTF = std::string("\x00\x01\x00\x00\x00\x0f\x00\x80", 8);

// A small set shaped like the front-end build.
class AssetsServir : public ::testing::Test {
 protected:
  // Each fixture file is compressed into packed_, and each entry points into the matching packed_
  // string. That is why packed_ is a member, alive for the whole test, rather than a local.
  void SetUp() override {
    arquivos_ = {
        {"/index.html", "<!doctype html><html lang=\"en\">main</html>"},
        {"/updater.html", "<!DOCTYPE html>\n<html lang=\"pt-BR\">updater</html>"},
        {"/assets/main-abc.js", "import './globals-x.js';"},
        {"/assets/globals-x.css", ":root{--gold:red}"},
        {"/fonts/Friz Quadrata Regular.ttf", TTF + "font"},
        {"/site.webmanifest", "{\n  \"name\": \"Corvanta\"\n}"},
        {"/icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
        {"/favicon.ico", PNG + "ico"},
        {"/pandaria-hero.png", PNG + "hero"},
        {"/docs/index.html", "<html>docs</html>"},
        {"/notas.txt", "texto"},
        {"/sem-extensao", "abc"},
        {"/caf\xc3\xa9.txt", "acento"},
    };
    for (const auto& [k, v] : arquivos_) packed_[k] = comprimir(v);
    std::vector<EntradaAsset> e;
    for (const auto& [k, v] : packed_)
      e.push_back({k, reinterpret_cast<const unsigned char*>(v.data()), v.size()});
    assets_ = ConjuntoAssets(e);
  }
  // arquivos_ keeps the uncompressed text, so a served body can be compared with the original
  // under the same key.
  std::map<std::string, std::string> arquivos_, packed_;
  ConjuntoAssets assets_;
};

// Each %XX escape becomes one raw byte, and an escape without two hex digits is kept literally.
// Bytes that do not form valid UTF-8 after decoding become U+FFFD. Because %2F decodes to a slash,
// decoding happens on the whole path.
TEST(AssetsPercent, DecodesAndRepairsInvalidUtf8) {
  struct Caso {
    const char* entrada;
    std::string esperado;
  } casos[] = {
      {"/fonts/Friz%20Quadrata%20Regular.ttf", "/fonts/Friz Quadrata Regular.ttf"},
      {"/caf%C3%A9", "/caf\xc3\xa9"},
      {"/a%2Fb", "/a/b"},
      {"/x%ff", "/x\xef\xbf\xbd"},                 // lone byte -> U+FFFD
      {"/%C3", "/\xef\xbf\xbd"},                   // truncated sequence
      {"/100%", "/100%"},                          // '%' without digits stays
      {"/%zz%4", "/%zz%4"},
      {"/%41%62", "/Ab"},
  };
  for (const auto& c : casos) EXPECT_EQ(decodificar_percent(c.entrada), c.esperado) << c.entrada;
}

// The leading slash goes, as do a trailing slash, empty segments and '.' segments. An empty result
// becomes index.html, and '..' is kept unchanged rather than resolved.
TEST(AssetsNome, TrailingSlashEmptyAndDotComponents) {
  struct Caso {
    const char* caminho;
    const char* nome;
  } casos[] = {
      {"", "index.html"},          {"/", "index.html"},
      {"/index.html", "index.html"}, {"/updater.html/", "updater.html"},
      {"/a//b", "a/b"},            {"/./a/./b", "a/b"},
      {"//", "index.html"},        {"/a/../b", "a/../b"},
      {"/assets/x.js", "assets/x.js"},
  };
  for (const auto& c : casos) EXPECT_EQ(nome_do_caminho(c.caminho), c.nome) << c.caminho;
}

// The cases cover four lookups: an exact key, the name plus .html, the name plus /index.html, and
// anything else falling back to /index.html. Each lookup must give a key in the set and that key's
// decompressed bytes.
TEST_F(AssetsServir, RequestTable) {
  struct Caso {
    const char* pedido;
    const char* chave;
    const char* tipo;
  } casos[] = {
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"/raides", "/index.html", "text/html"},           // unknown path: main page
      {"/index", "/index.html", "text/html"},            // ".html" rule
      {"/updater.html/", "/updater.html", "text/html"},  // trailing slash
      {"/updater", "/updater.html", "text/html"},
      {"/docs", "/docs/index.html", "text/html"},        // "/index.html" rule
      {"/docs/", "/docs/index.html", "text/html"},
      {"/assets/main-abc.js", "/assets/main-abc.js", "text/javascript"},
      {"/assets/globals-x.css", "/assets/globals-x.css", "text/css"},
      {"/fonts/Friz%20Quadrata%20Regular.ttf", "/fonts/Friz Quadrata Regular.ttf", "application/font-sfnt"},
      {"/favicon.ico", "/favicon.ico", "image/png"},     // sniffed before the ending
      {"/pandaria-hero.png", "/pandaria-hero.png", "image/png"},
      {"/icon.svg", "/icon.svg", "image/svg+xml"},
      {"/site.webmanifest", "/site.webmanifest", "text/html"},  // ending not in the table
      {"/notas.txt", "/notas.txt", "text/plain"},
      {"/sem-extensao", "/sem-extensao", "text/html"},
      {"/caf%C3%A9.txt", "/caf\xc3\xa9.txt", "text/plain"},
      {"/assets/nada.js", "/index.html", "text/html"},   // the bytes served are recognised as HTML
      {"/nada.svg", "/index.html", "image/svg+xml"},     // the ".svg" rule looks at the name asked for
  };
  for (const auto& c : casos) {
    std::string erro;
    // On failure, servir_asset writes a reason into erro, which the assertion message prints.
    auto s = servir_asset(assets_, c.pedido, &erro);
    ASSERT_TRUE(s) << c.pedido << ": " << erro;
    EXPECT_EQ(s->chave, c.chave) << c.pedido;
    EXPECT_EQ(s->tipo, c.tipo) << c.pedido;
    // The comparison uses the expected key, so the body must be the original text of the file that
    // should have been chosen.
    EXPECT_EQ(s->conteudo, arquivos_[c.chave]) << c.pedido;
  }
}

// As the cases show, a .svg ending wins first, then sniffed HTML or font bytes, then a
// case-insensitive ending. The ending is taken from the last path segment only, and any unknown
// ending falls back to text/html.
TEST(AssetsTipo, SniffThenEnding) {
  struct Caso {
    const char* nome;
    std::string conteudo;
    const char* tipo;
  } casos[] = {
      {"a.svg", PNG, "image/svg+xml"},               // ".svg" wins over the bytes
      {"a.js", "<!DOCTYPE html><html>", "text/html"},// HTML start is recognised
      {"a.js", "  \n<html>", "text/html"},
      {"a.JS", "x", "text/javascript"},
      {"a.mjs", "x", "text/javascript"},
      {"a.css", "x", "text/css"},
      {"a.ico", "x", "image/vnd.microsoft.icon"},
      {"a.html", "x", "text/html"},
      {"a.bin", TTF, "application/font-sfnt"},
      {"a.unknownext", "x", "text/html"},
      {"pasta.d/arquivo", "x", "text/html"},         // a dot in the folder only
      {"a.json", "{}", "application/json"},
  };
  for (const auto& c : casos) EXPECT_EQ(tipo_conteudo(c.nome, c.conteudo), c.tipo) << c.nome;
}

// Here a false return means success. The full stream decodes to 100000 + 3 = 100003 bytes, and
// each damaged stream below returns true.
TEST(AssetsBrotli, CorruptTruncatedAndTrailingStreamsFail) {
  std::string ok = comprimir(std::string(100000, 'a') + "fim");
  std::string saida;
  EXPECT_FALSE(descomprimir_brotli(reinterpret_cast<const unsigned char*>(ok.data()), ok.size(), saida));
  EXPECT_EQ(saida.size(), 100003u);

  std::string truncado = ok.substr(0, ok.size() - 2);
  // A truncated stream also leaves saida empty, so no partial output is kept.
  EXPECT_TRUE(descomprimir_brotli(reinterpret_cast<const unsigned char*>(truncado.data()), truncado.size(), saida));
  EXPECT_TRUE(saida.empty());

  std::string lixo = "\xff\xff\xff\xff not brotli";
  EXPECT_TRUE(descomprimir_brotli(reinterpret_cast<const unsigned char*>(lixo.data()), lixo.size(), saida));

  std::string sobra = ok + "xx";
  // Extra bytes after a complete stream also count as a failure.
  EXPECT_TRUE(descomprimir_brotli(reinterpret_cast<const unsigned char*>(sobra.data()), sobra.size(), saida));
}

// Without /index.html there is nothing to fall back on, so an unknown path fails with an error
// while an exact match still works. A main page that is not valid Brotli also fails, and the error
// names that key.
TEST(AssetsSemPagina, WithoutMainPageOrWithBadStreamNothingIsServed) {
  std::string p = comprimir("x");
  ConjuntoAssets so_js({{"/a.js", reinterpret_cast<const unsigned char*>(p.data()), p.size()}});
  std::string erro;
  EXPECT_FALSE(servir_asset(so_js, "/b.js", &erro));
  EXPECT_FALSE(erro.empty());
  EXPECT_TRUE(servir_asset(so_js, "/a.js"));

  std::string ruim = "nope";
  ConjuntoAssets quebrado({{"/index.html", reinterpret_cast<const unsigned char*>(ruim.data()), ruim.size()}});
  EXPECT_FALSE(servir_asset(quebrado, "/", &erro));
  EXPECT_NE(erro.find("/index.html"), std::string::npos);
}

}  // namespace
}  // namespace corvanta
