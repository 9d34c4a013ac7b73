// Grants per window label, the opener's scope and the app origin.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app_config/politica.hpp"

namespace corvanta {
namespace {

TEST(PoliticaGrants, MainHas101AndUpdater94DistinctOperations) {
  const auto& m = operacoes_concedidas("main");
  const auto& u = operacoes_concedidas("updater");
  EXPECT_EQ(m.size(), 101u);
  EXPECT_EQ(u.size(), 94u);
  EXPECT_EQ(std::set<std::string_view>(m.begin(), m.end()).size(), m.size());
  // Everything the updater has, main has too.
  for (auto o : u) EXPECT_TRUE(operacao_permitida("main", o)) << o;
}

TEST(PoliticaGrants, BridgeOperationsPerLabel) {
  struct Caso {
    std::string_view op;
    bool main, updater;
  } casos[] = {
      {op::versao_app, true, true},
      {op::ouvir_evento, true, true},
      {op::deixar_de_ouvir, true, true},
      {op::fechar, true, true},
      {op::iniciar_arraste, true, true},
      {op::alternar_maximizar_arraste, true, true},
      {op::esta_maximizada, true, true},
      {op::minimizar, true, false},
      {op::alternar_maximizar, true, false},
      {op::abrir_endereco, true, false},
      {"dialog:open", true, false},
      {"window:hide", false, false},      // done natively only
      {"window:show", false, false},
      {"window:set-focus", false, false},
      {"window:unminimize", false, false},
      {"window:destroy", false, false},
      {"window:maximize", false, false},
      {"app:exit", false, false},
      {"opener:open-path", false, false},
      {"", false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(operacao_permitida("main", c.op), c.main) << c.op;
    EXPECT_EQ(operacao_permitida("updater", c.op), c.updater) << c.op;
  }
}

TEST(PoliticaGrants, OtherLabelsGetNothingEvenWhenTheyLookAlike) {
  for (std::string_view r : {"main2", "xmain", "Main", "MAIN", "main ", " main", "updater-2", "my-updater", "",
                             "mainupdater"}) {
    EXPECT_TRUE(operacoes_concedidas(r).empty()) << r;
    EXPECT_FALSE(operacao_permitida(r, op::fechar)) << r;
    EXPECT_FALSE(operacao_permitida(r, op::versao_app)) << r;
  }
}

TEST(PoliticaGrants, RefusalTextNamesTheOperation) {
  std::string t = texto_recusa("window:minimize", "updater");
  EXPECT_NE(t.find("window:minimize"), std::string::npos);
  EXPECT_NE(t.find("updater"), std::string::npos);
}

TEST(PoliticaOpener, ScopeAllowsOnlyFourSchemes) {
  struct Caso {
    std::string_view url;
    bool ok;
  } casos[] = {
      {"https://example.com/x", true},
      {"http://example.com", true},
      {"mailto:a@b.c", true},
      {"tel:+5511999999999", true},
      {"https://", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"HTTPS://example.com", false},  // patterns are case-sensitive
      {"http:example.com", false},
      {" https://example.com", false},
      {"corvanta://app/index.html", false},
      {"", false},
      {"/etc/passwd", false},
      {"steam://run/1", false},
  };
  for (const auto& c : casos) EXPECT_EQ(endereco_permitido_opener(c.url), c.ok) << c.url;
}

TEST(PoliticaOrigem, OnlyTheAppOriginCounts) {
  struct Caso {
    std::string_view uri;
    bool propria;
  } casos[] = {
      {"corvanta://app/index.html", true},
      {"corvanta://app/", true},
      {"corvanta://app", true},
      {"corvanta://app?x", true},
      {"corvanta://app#y", true},
      {"corvanta://app.evil/index.html", false},
      {"corvanta://app@evil/", false},
      {"corvanta://application/", false},
      {"corvanta://app:8080/", false},
      {"corvanta://other/", false},
      {"https://app/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(endereco_da_origem_propria(c.uri), c.propria) << c.uri;
}

}  // namespace
}  // namespace corvanta
