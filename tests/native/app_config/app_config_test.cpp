// The application configuration: windows, version, identifier, icon.
#include <gtest/gtest.h>

#include <string>

#include "app_config/app_config.hpp"

namespace corvanta {
namespace {

// The configuration is built from an empty asset set, and every field checked here is a fixed
// value that does not depend on those assets.
TEST(AppConfig, FixedValuesAndTheTwoWindows) {
  AppConfig c = construir_app_config(ConjuntoAssets());
  EXPECT_EQ(c.nome_produto, "Corvanta Launcher");
  EXPECT_EQ(c.versao, "0.3.18");
  EXPECT_EQ(c.identificador, "com.corvanta.launcher");
  EXPECT_EQ(c.pacote.nome_pacote, "corvanta-launcher");
  EXPECT_EQ(c.pacote.versao.maior, 0u);
  EXPECT_EQ(c.pacote.versao.menor, 3u);
  EXPECT_EQ(c.pacote.versao.correcao, 18u);
  // Windows are checked by index, so main must stay first and updater second in janelas.
  ASSERT_EQ(c.janelas.size(), 2u);
  EXPECT_EQ(c.janelas[0].rotulo, "main");
  EXPECT_EQ(c.janelas[1].rotulo, "updater");

  // janela is dereferenced without a null check, so a missing main or updater label would crash
  // the test instead of failing it.
  const WindowSpec& m = *c.janela("main");
  EXPECT_EQ(m.pagina, "index.html");
  EXPECT_EQ(m.titulo, "Corvanta Launcher \xe2\x80\x94 WoW Mists of Pandaria 5.4.8");  // em dash
  EXPECT_EQ(m.largura, 1152.0);
  EXPECT_EQ(m.altura, 760.0);
  EXPECT_TRUE(m.centralizada && m.redimensionavel && m.maximizavel && m.minimizavel && m.fechavel);
  EXPECT_TRUE(m.visivel && m.sombra && m.criar_no_inicio && m.foco);
  EXPECT_FALSE(m.decorada);

  const WindowSpec& u = *c.janela("updater");
  EXPECT_EQ(u.pagina, "updater.html");
  EXPECT_EQ(u.titulo, "Atualizando Corvanta Launcher");
  EXPECT_EQ(u.largura, 480.0);
  EXPECT_EQ(u.altura, 320.0);
  EXPECT_TRUE(u.centralizada && u.minimizavel && u.fechavel && u.sombra && u.criar_no_inicio && u.foco);
  // The updater window starts hidden and cannot be resized or maximized, while main starts
  // visible; neither window is decorated.
  EXPECT_FALSE(u.redimensionavel || u.maximizavel || u.visivel || u.decorada);

  // Labels must match exactly: a prefix such as mai returns nullptr.
  EXPECT_EQ(c.janela("mai"), nullptr);
}

TEST(AppConfig, DefaultIconIsDecodedToRgba) {
  AppConfig c = construir_app_config(ConjuntoAssets());
  ASSERT_TRUE(c.icone_padrao);
  const IconeRgba& ic = *c.icone_padrao;
  EXPECT_EQ(ic.largura, 64u);
  EXPECT_EQ(ic.altura, 64u);
  // Four bytes per pixel: 64 * 64 * 4 = 16384, with alpha at offset 3 of each pixel.
  ASSERT_EQ(ic.pixels.size(), 64u * 64u * 4u);
  // Transparent corner, opaque centre.
  EXPECT_EQ(ic.pixels[3], 0);
  // Pixel (32,32) starts at (32 * 64 + 32) * 4 = 8320, so its alpha is at 8323.
  EXPECT_EQ(ic.pixels[(32 * 64 + 32) * 4 + 3], 255);
}

TEST(AppConfig, UnreadableImageGivesNoIcon) {
  const unsigned char lixo[] = {1, 2, 3, 4};
  EXPECT_FALSE(decodificar_png_rgba(lixo, sizeof lixo));
  // A zero length is refused, just as bytes that are not an image are.
  EXPECT_FALSE(decodificar_png_rgba(lixo, 0));
}

TEST(AppConfigVersao, Parsing) {
  EXPECT_TRUE(ler_versao_semantica("0.3.18"));
  EXPECT_TRUE(ler_versao_semantica("10.0.1"));
  // Only three plain decimal fields separated by dots pass; a prefix or suffix, a missing or extra
  // field, a leading zero, an empty field and a surrounding space all fail.
  for (const char* ruim : {"", "v0.3.18", "0.3", "0.3.18.0", "0.03.1", "a.b.c", "0.3.18-beta", "0..1", " 0.3.18"})
    EXPECT_FALSE(ler_versao_semantica(ruim)) << ruim;
}

}  // namespace
}  // namespace corvanta
