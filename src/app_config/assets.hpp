// The front end compiled into the program and the rules by which the web
// view is served from it.
//
// Every file of the front-end build is kept as one Brotli stream under its
// path with a leading "/" ("/index.html", "/fonts/Friz Quadrata Regular.ttf").
// Nothing is unpacked at start: each request unpacks its entry anew.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

struct EntradaAsset {
  std::string_view caminho;      // "/index.html"
  const unsigned char* dados;    // Brotli stream
  std::size_t tamanho;
};

// A read-only map path -> packed bytes. Cheap to copy: the bytes are static
// data of the program (or of a test fixture that outlives the set).
class ConjuntoAssets {
 public:
  ConjuntoAssets() = default;
  explicit ConjuntoAssets(std::vector<EntradaAsset> entradas);
  const EntradaAsset* procurar(std::string_view chave) const;
  std::size_t tamanho() const { return entradas_.size(); }
  const std::vector<EntradaAsset>& entradas() const { return entradas_; }

 private:
  std::vector<EntradaAsset> entradas_;  // sorted by path
};

// The set compiled into the executable. Defined by the source that the build
// generates from web/dist (tools/embed-assets.mjs).
ConjuntoAssets assets_embutidos();

// Percent-decodes a request path; byte sequences that are not valid UTF-8
// become U+FFFD. A '%' not followed by two hex digits stays as it is.
std::string decodificar_percent(std::string_view caminho);

// Steps 1-3 of serving: drops one trailing "/", percent-decodes, and gives
// the asset name without its leading "/" ("index.html" for an empty path);
// empty and "." components are dropped.
std::string nome_do_caminho(std::string_view caminho_requisicao);

// The key actually served for a name: "/"+name, then name+".html",
// name+"/index.html", and finally "/index.html". nullopt only when not even
// the main page is in the set.
std::optional<std::string> resolver_chave(const ConjuntoAssets& assets, std::string_view nome);

// Content type: ".svg" by the name, else by the first bytes, then by the
// name's ending. `nome` is the name that was asked for.
std::string tipo_conteudo(std::string_view nome, std::string_view conteudo);

// Unpacks one Brotli stream. Returns an error description on failure.
std::optional<std::string> descomprimir_brotli(const unsigned char* dados, std::size_t tamanho,
                                               std::string& saida);

struct AssetServido {
  std::string chave;      // the key that was served
  std::string conteudo;   // unpacked bytes
  std::string tipo;       // content type
};

// Serves one request path (the path part of the address, still
// percent-encoded). nullopt when the set lacks even the main page or the
// entry cannot be unpacked; the description goes to `erro`.
std::optional<AssetServido> servir_asset(const ConjuntoAssets& assets, std::string_view caminho_requisicao,
                                         std::string* erro = nullptr);

}  // namespace corvanta
