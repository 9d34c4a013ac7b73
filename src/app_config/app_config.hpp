// The fixed description of the program that the shell needs before it opens
// a window: name, version, identifier, the two windows, the default window
// icon and the embedded assets. Built once per process, on the
// configuration thread, then only read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_config/assets.hpp"

namespace corvanta {

inline constexpr std::string_view NOME_PRODUTO = "Corvanta Launcher";
inline constexpr std::string_view VERSAO_APP = "0.3.18";
inline constexpr std::string_view NOME_PACOTE = "corvanta-launcher";

struct IconeRgba {
  std::vector<std::uint8_t> pixels;  // width x height x 4 bytes, red, green, blue, alpha, top row first
  std::uint32_t largura = 0;
  std::uint32_t altura = 0;
};

struct VersaoSemantica {
  std::uint64_t maior = 0, menor = 0, correcao = 0;
};

// Parses "major.minor.patch" (digits only); nullopt otherwise.
std::optional<VersaoSemantica> ler_versao_semantica(std::string_view texto);

struct WindowSpec {
  std::string rotulo;          // "main", "updater"
  std::string pagina;          // path in the asset set
  std::string titulo;
  double largura = 0, altura = 0;  // logical pixels
  bool centralizada = true;
  bool redimensionavel = true;
  bool maximizavel = true;
  bool minimizavel = true;
  bool fechavel = true;
  bool visivel = true;           // shown when created
  bool decorada = false;         // system title bar and borders
  bool sombra = true;            // drop shadow around the frameless window
  bool criar_no_inicio = true;
  bool foco = true;              // takes the focus when created
};

struct InfoPacote {
  std::string nome;
  VersaoSemantica versao;
  std::string nome_pacote;
};

struct AppConfig {
  std::string nome_produto;
  std::string versao;
  std::string identificador;
  std::vector<WindowSpec> janelas;  // "main", then "updater"
  std::optional<IconeRgba> icone_padrao;
  InfoPacote pacote;
  ConjuntoAssets assets;

  const WindowSpec* janela(std::string_view rotulo) const;
};

// The two windows, in creation order.
std::vector<WindowSpec> janelas_configuradas();

// The version the application reports: VERSAO_APP, unless the test slot of
// this executable holds another one and CORVANTA_AUTOMATION=1 is set.
std::string versao_efetiva();

// Builds the whole configuration around the given asset set, with the
// default window icon decoded from the program's embedded image.
AppConfig construir_app_config(ConjuntoAssets assets);

// Decodes a PNG image into RGBA pixels; nullopt when it cannot be read.
std::optional<IconeRgba> decodificar_png_rgba(const unsigned char* dados, std::size_t tamanho);

// The default window icon: the program's own embedded image.
std::optional<IconeRgba> carregar_icone_padrao();

}  // namespace corvanta
