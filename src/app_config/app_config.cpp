/*
 * Builds the application configuration: product identity, effective version, the two window specs
 * and the default icon decoded from embedded PNG bytes. construir_app_config calls value() on the
 * parsed version, so it relies on versao_efetiva yielding text that ler_versao_semantica accepts.
 * Versions must be exactly three dot-separated decimal parts, with no leading zeros and nothing
 * before or after.
 */
#include "app_config/app_config.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/paths.hpp"

namespace corvanta {

namespace {
#include "app_config/icone_padrao_png.inc"
}

std::optional<VersaoSemantica> ler_versao_semantica(std::string_view t) {
  VersaoSemantica v;
  std::uint64_t* partes[] = {&v.maior, &v.menor, &v.correcao};
  const char* p = t.data();
  const char* fim = t.data() + t.size();
  // Example: "1.2.3" gives 1, 2, 3; "1.2", "01.2.3", "1.2.3-beta" and " 1.2.3" each give nullopt.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (p == fim || *p != '.') return std::nullopt;
      ++p;
    }
    if (p == fim || *p < '0' || *p > '9') return std::nullopt;
    // A lone "0" is still accepted, so "0.10.0" parses.
    if (*p == '0' && p + 1 != fim && p[1] >= '0' && p[1] <= '9') return std::nullopt;  // no leading zeros
    auto r = std::from_chars(p, fim, *partes[i]);
    // A part above the uint64 maximum makes from_chars report out of range, so it is rejected
    // instead of wrapped.
    if (r.ec != std::errc()) return std::nullopt;
    p = r.ptr;
  }
  if (p != fim) return std::nullopt;
  return v;
}

// Linear search returning the first window whose rotulo matches, or nullptr if none does.
const WindowSpec* AppConfig::janela(std::string_view rotulo) const {
  for (const auto& j : janelas)
    if (j.rotulo == rotulo) return &j;
  return nullptr;
}

std::vector<WindowSpec> janelas_configuradas() {
  WindowSpec principal;
  principal.rotulo = "main";
  principal.pagina = "index.html";
  principal.titulo = "Corvanta Launcher \u2014 WoW Mists of Pandaria 5.4.8";
  principal.largura = 1152;
  principal.altura = 760;
  principal.redimensionavel = true;
  principal.maximizavel = true;
  principal.visivel = true;

  WindowSpec updater;
  updater.rotulo = "updater";
  updater.pagina = "updater.html";
  updater.titulo = "Atualizando Corvanta Launcher";
  updater.largura = 480;
  updater.altura = 320;
  updater.redimensionavel = false;
  updater.maximizavel = false;
  updater.visivel = false;
  return {principal, updater};
}

std::optional<IconeRgba> decodificar_png_rgba(const unsigned char* dados, std::size_t tamanho) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return std::nullopt;
  bool ok = gdk_pixbuf_loader_write(loader, dados, tamanho, nullptr);
  // close is called even when write failed, so the loader always finishes; ok holds only if both
  // succeeded.
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* pb = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  std::optional<IconeRgba> r;
  // Only 8-bit RGB images are turned into an icon; any other format gives nullopt.
  if (pb && gdk_pixbuf_get_colorspace(pb) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(pb) == 8) {
    // Without an alpha channel every pixel is opaque.
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(pb, FALSE, 0, 0, 0);
    if (rgba) {
      IconeRgba ic;
      ic.largura = static_cast<std::uint32_t>(gdk_pixbuf_get_width(rgba));
      ic.altura = static_cast<std::uint32_t>(gdk_pixbuf_get_height(rgba));
      const int passo = gdk_pixbuf_get_rowstride(rgba);
      const guint8* px = gdk_pixbuf_read_pixels(rgba);
      ic.pixels.resize(std::size_t(ic.largura) * ic.altura * 4);
      // Rows are copied one at a time because the rowstride may carry padding; for width 3 each
      // row copies 12 bytes even if passo is 16, giving tightly packed pixels.
      for (std::uint32_t y = 0; y < ic.altura; ++y)
        std::memcpy(&ic.pixels[std::size_t(y) * ic.largura * 4], px + std::size_t(y) * passo,
                    std::size_t(ic.largura) * 4);
      g_object_unref(rgba);
      // A zero-width or zero-height image yields nullopt.
      if (ic.largura > 0 && ic.altura > 0) r = std::move(ic);
    }
  }
  // pb belongs to the loader, so only the loader is unreferenced here.
  g_object_unref(loader);
  return r;
}

std::optional<IconeRgba> carregar_icone_padrao() {
  return decodificar_png_rgba(icone_padrao_png, icone_padrao_png_len);
}

// A fixed slot that the self-update's real-window test overwrites in a copy
// of the executable, so that one build can play an older and a newer
// launcher without a second compilation. It is read only under
// CORVANTA_AUTOMATION=1 and only when it holds a major.minor.patch version;
// in every normal start the built-in version stands.
extern "C" {
__attribute__((used)) volatile char corvanta_versao_teste[48] = "CORVANTA-VERSAO-TESTE:";
}

std::string versao_efetiva() {
  const char* automacao = std::getenv("CORVANTA_AUTOMATION");
  if (!automacao || std::strcmp(automacao, "1") != 0) return std::string(VERSAO_APP);
  // The marker is 22 characters, so reading starts at index 22 and at most 26 characters of the
  // 48-byte slot are taken, stopping at the first NUL.
  constexpr std::size_t inicio = sizeof("CORVANTA-VERSAO-TESTE:") - 1;
  std::string v;
  for (std::size_t i = inicio; i < sizeof corvanta_versao_teste && corvanta_versao_teste[i] != '\0'; ++i)
    v.push_back(corvanta_versao_teste[i]);
  // An unmodified slot holds only the marker, so v is empty and the built-in version is used.
  if (v.empty() || !ler_versao_semantica(v)) return std::string(VERSAO_APP);
  return v;
}

AppConfig construir_app_config(ConjuntoAssets assets) {
  AppConfig c;
  c.nome_produto = std::string(NOME_PRODUTO);
  c.versao = versao_efetiva();
  c.identificador = std::string(IDENTIFICADOR_APP);
  c.janelas = janelas_configuradas();
  c.icone_padrao = carregar_icone_padrao();
  c.pacote.nome = std::string(NOME_PRODUTO);
  // value() throws bad_optional_access if c.versao did not parse.
  c.pacote.versao = ler_versao_semantica(c.versao).value();
  c.pacote.nome_pacote = std::string(NOME_PACOTE);
  c.assets = std::move(assets);
  return c;
}

}  // namespace corvanta
