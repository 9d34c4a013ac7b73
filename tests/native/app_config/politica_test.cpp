// Grants per window label, the opener's scope and the app origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app_config/politica.hpp"

namespace corvanta {
namespace {

// Main's grant list must be larger than the updater's and include all of it.
TEST(PoliticaGrants, MainHas101AndUpdater94DistinctOperations) {
  const auto& m = operacoes_concedidas("main");
  const auto& u = operacoes_concedidas("updater");
  EXPECT_EQ(m.size(), 101u);
  EXPECT_EQ(u.size(), 94u);
  // Copying into a set drops repeats, so equal sizes mean every entry in main's list is distinct.
  EXPECT_EQ(std::set<std::string_view>(m.begin(), m.end()).size(), m.size());
  // Everything the updater has, main has too.
  for (auto o : u) EXPECT_TRUE(operacao_permitida("main", o)) << o;
}

// Window frame actions and events are shared. Minimize, the plain maximize toggle, opening
// addresses and the open dialog belong to main only. The remaining window and app operations are
// granted to neither label.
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

// Labels are compared exactly: a change in case, a surrounding space, or any prefix or suffix
// gives an empty grant list and refusals.
TEST(PoliticaGrants, OtherLabelsGetNothingEvenWhenTheyLookAlike) {
  for (std::string_view r : {"main2", "xmain", "Main", "MAIN", "main ", " main", "updater-2", "my-updater", "",
                             "mainupdater"}) {
    EXPECT_TRUE(operacoes_concedidas(r).empty()) << r;
    EXPECT_FALSE(operacao_permitida(r, op::fechar)) << r;
    EXPECT_FALSE(operacao_permitida(r, op::versao_app)) << r;
  }
}

// Only checks that both the operation and the label appear; the wording itself is free.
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

// img-src of the page policy, as a set of its sources.
std::set<std::string> fontes_imagem(const std::string& politica) {
  // 8 is the length of "img-src ", so the directive's sources start right after it.
  auto i = politica.find("img-src ");
  EXPECT_NE(i, std::string::npos) << politica;
  // Takes the text up to the next ';'. If none follows, find gives npos and substr takes the rest.
  std::string diretiva = politica.substr(i + 8, politica.find(';', i) - i - 8);
  std::set<std::string> fontes;
  // Splits on single spaces, and f > p skips the empty pieces left by repeated spaces. For
  // example, "'self' https:" gives "'self'" at 0..6 and then "https:".
  for (std::size_t p = 0; p < diretiva.size();) {
    std::size_t f = diretiva.find(' ', p);
    if (f == std::string::npos) f = diretiva.size();
    if (f > p) fontes.insert(diretiva.substr(p, f - p));
    p = f + 1;
  }
  return fontes;
}

// The base sources are always present. An extra source is added only for a plain http address to a
// loopback host, and it is cut down to scheme, host and port. User info, spaces, semicolons,
// wildcards and other hosts add nothing.
TEST(PoliticaConteudo, ImagesFromLoopbackHttpServiceOriginsOnly) {
  const std::set<std::string> base{"'self'", "https:", "data:"};
  struct Caso {
    std::string_view api, storage;
    std::set<std::string> extras;
  } casos[] = {
      // the built-in https services: nothing more than https: itself
      {"https://api.corvanta.gg", "https://storage.corvanta.gg", {}},
      // a local portal and storage (development, tests)
      {"http://127.0.0.1:4100", "http://127.0.0.1:4200", {"http://127.0.0.1:4100", "http://127.0.0.1:4200"}},
      {"http://localhost:8080", "https://storage.corvanta.gg", {"http://localhost:8080"}},
      {"http://[::1]:9000", "http://[::1]:9000", {"http://[::1]:9000"}},
      // only the origin, never a path
      {"http://127.0.0.1:4100/api/", "https://s", {"http://127.0.0.1:4100"}},
      // plain http elsewhere never widens the policy
      {"http://api.corvanta.gg", "http://10.0.0.5:80", {}},
      {"http://127.0.0.1.evil.com", "http://localhost.evil:1", {}},
      {"http://user@127.0.0.1:1", "http://127.0.0.1;script-src *", {}},
      {"http://127.0.0.1 *", "http://*", {}},
      {"", "javascript:alert(1)", {}},
  };
  for (const auto& c : casos) {
    std::string p = politica_conteudo(c.api, c.storage);
    std::set<std::string> esperado = base;
    esperado.insert(c.extras.begin(), c.extras.end());
    EXPECT_EQ(fontes_imagem(p), esperado) << c.api << " | " << c.storage;
    // Every other directive stays as it is.
    EXPECT_NE(p.find("script-src 'self';"), std::string::npos) << p;
    EXPECT_NE(p.find("connect-src 'self';"), std::string::npos) << p;
    EXPECT_NE(p.find("default-src 'self';"), std::string::npos) << p;
    // Exactly ten ';' shows that no address text added or split a directive.
    EXPECT_EQ(std::count(p.begin(), p.end(), ';'), 10) << p;
  }
}

// Only the app's own host counts, with no port, user info or longer name; a path, query or
// fragment may follow it.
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
