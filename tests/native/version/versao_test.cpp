#include "version/versao.hpp"

#include <gtest/gtest.h>

#include <string>

namespace corvanta {
namespace {

struct Caso {
  std::string a, b;
  bool mais_antiga;
};

TEST(VersaoDesatualizada, TabelaDeCasos) {
  const Caso casos[] = {
      {"v1.2.3", "1.2.3", false},      {"1.2.3", "vvv1.2.3", false},
      {"1.2", "1.2.0", false},         {"1.2", "1.2.1", true},
      {"1.2.1", "1.2", false},         {"1.9", "1.10", true},
      {"1.10", "1.9", false},          {"", "", false},
      {"", "0.0", false},              {"", "1", true},
      {"1", "", false},                {"V2.0", "1.0", true},
      {"1.2-beta", "1.2", true},       {"1.x.3", "1.3", false},
      {"1..3", "1.3", false},          {"4294967296", "1", true},
      {"4294967295", "4294967296", false},
      {"+1.2", "1.2", false},          {"-1.5", "2.0", false},
      {"1.2", " 1.2", true},           {"007.1", "7.1", false},
      {"1.0", "1.0.0.1", true},        {"2", "10", true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(versao_desatualizada(c.a, c.b), c.mais_antiga) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(PartesVersao, PecasIlegiveisSaemDaLista) {
  using V = std::vector<std::uint32_t>;
  EXPECT_EQ(partes_versao("1.beta.3"), (V{1, 3}));
  EXPECT_EQ(partes_versao("vv1.2"), (V{1, 2}));
  EXPECT_EQ(partes_versao(".1."), (V{1}));
  EXPECT_EQ(partes_versao("+"), V{});
  EXPECT_EQ(partes_versao("4294967295"), (V{4294967295u}));
  EXPECT_EQ(partes_versao("1.+2.++3"), (V{1, 2}));
}

// A clean version: every piece between dots is a plain number that
// partes_versao reads whole, after the leading lower-case "v" characters.
TEST(VersaoLimpa, DigitsBetweenSingleDotsOnly) {
  for (const char* limpa : {"0.3.19", "v0.3.19", "vv0.3.19", "0.4", "1", "0.03.19", "0.3.19.0", "4294967295"})
    EXPECT_TRUE(versao_limpa(limpa)) << '"' << limpa << '"';
  for (const char* suja : {"", "v", "V0.3.19", " 0.3.19", "0.3.19 ", "+0.3.19", "0.+3.19", "x0.3.19", "0.3.19-beta",
                           "0..3.19", ".0.3.19", "0.3.19.", "0.3.4294967296", "0.3.19\n", "not-a-launcher.0.3.19",
                           "0.3.19 beta", "\xd9\xa0.3.19"})
    EXPECT_FALSE(versao_limpa(suja)) << '"' << suja << '"';
}

// The new launcher's "--versao" line against the published version: two
// clean versions that read as the same one.
TEST(VersaoImpressaConfere, ACleanLineOfTheSameVersion) {
  struct Caso {
    std::string linha, publicada;
    bool confere;
  };
  const Caso casos[] = {
      {"0.3.19", "0.3.19", true},
      {"0.3.19", "v0.3.19", true},  // a launcher prints no "v"
      {"0.3.19", "vv0.3.19", true},
      {"v0.3.19", "0.3.19", true},
      // Spelled another way, the same version.
      {"0.4.0", "0.4", true},
      {"0.4", "0.4.0", true},
      {"0.3.19", "0.03.19", true},
      {"00.3.19", "0.3.19", true},
      {"0.3.19", "0.3.19.0", true},
      {"0.3.19.0", "0.3.19", true},
      // Another version.
      {"0.3.18", "0.3.19", false},
      {"0.3.19.1", "0.3.19", false},
      {"0.3.19", "0.3.19.1", false},
      // A line that only holds the version among other text.
      {"not-a-launcher.0.3.19", "0.3.19", false},
      {"x.0.3.19", "0.3.19", false},
      {"0.3.19 beta", "0.3.19", false},
      {"0.3.19-beta", "0.3.19", false},
      {"+0.3.19", "0.3.19", false},
      {" 0.3.19", "0.3.19", false},
      {"0.3.19 ", "0.3.19", false},
      {"0..3.19", "0.3.19", false},
      // A published version that is not clean is confirmed by nothing.
      {"0.3.19", " 0.3.19", false},
      {"0.3.19", "V0.3.19", false},
      {"V0.3.19", "V0.3.19", false},
      {"0.3.19", "+0.3.19", false},
      {"", "", false},
      {"", "v", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(versao_impressa_confere(c.linha, c.publicada), c.confere) << '"' << c.linha << "\" for \"" << c.publicada << '"';
}

}  // namespace
}  // namespace corvanta
