// The patch manifest's record rules.
#include "patch/manifesto.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

// A body is accepted when both versao and url are strings and notas is a string, null or absent;
// key order does not matter.
TEST(ManifestoPatch, AcceptedBodies) {
  struct Caso {
    std::string corpo;
    ManifestoPatch esperado;
  };
  std::vector<Caso> casos = {
      {R"({"versao":"1.1","url":"https://s/p.zip","notas":"Correções"})", {"1.1", "https://s/p.zip", "Correções"}},
      {R"({"url":"u","versao":"v"})", {"v", "u", std::nullopt}},
      {R"({"versao":"v","url":"u","notas":null})", {"v", "u", std::nullopt}},
      // Unknown keys are skipped whatever they hold, also twice and nested.
      {R"({"id":7,"versao":"v","extra":{"versao":1,"a":[1,{"url":2}]},"url":"u","id":8,"ativo":true})",
       {"v", "u", std::nullopt}},
      // Texts are taken as they stand: no trimming, escapes decoded.
      {" \n{\"versao\":\" v1.2 \",\"url\":\"\",\"notas\":\"a\\nb\\u00e9\"}\t\r\n ", {" v1.2 ", "", "a\nbé"}},
      // A lone surrogate escape reads as U+FFFD, as the page would show it.
      {R"({"versao":"1.2","url":"u","notas":"a\ud800b\udc00"})", {"1.2", "u", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"}},
  };
  // ManifestoPatch is compared whole, so notas being nullopt versus a text matters.
  for (const auto& c : casos) {
    auto r = ler_manifesto_patch(c.corpo);
    ASSERT_TRUE(r.ok()) << c.corpo << " -> " << r.erro();
    EXPECT_EQ(r.valor(), c.esperado) << c.corpo;
  }
}

// Each error only has to contain the listed text, so messages may carry more context around it.
TEST(ManifestoPatch, RefusedBodies) {
  struct Caso {
    std::string corpo;
    std::string erro_contem;
  };
  // A repeated known key is refused even when its first value was null; wrong types name the value
  // found.
  std::vector<Caso> casos = {
      {R"({"versao":"1.1"})", "missing field `url`"},
      {R"({"url":"u"})", "missing field `versao`"},
      {R"({})", "missing field `versao`"},
      {R"({"versao":"1","url":"u","versao":"2"})", "duplicate field `versao`"},
      {R"({"versao":"1","url":"u","notas":null,"notas":"x"})", "duplicate field `notas`"},
      {R"({"versao":1.5,"url":"u"})", "invalid type: floating point `1.5`, expected a string"},
      {R"({"versao":"1","url":null})", "invalid type: null, expected a string"},
      {R"({"versao":"1","url":"u","notas":5})", "invalid type: integer `5`, expected a string"},
      {R"({"versao":"1","url":["u"]})", "invalid type: sequence, expected a string"},
      {R"({"versao":"1","url":"u","notas":{}})", "invalid type: map, expected a string"},
      {R"(["1","u",null])", "expected struct ManifestoPatch"},
      {R"("1.1")", "expected struct ManifestoPatch"},
      {R"({"versao":"1","url":"u"} x)", "parse error"},
      {R"({"versao":"1","url":"u"}{})", "parse error"},
      {"<!DOCTYPE html><html><body>Bad gateway</body></html>", "parse error"},
      {"", "parse error"},
      {"{\"versao\":\"\xff\",\"url\":\"u\"}", "parse error"},
  };
  for (const auto& c : casos) {
    auto r = ler_manifesto_patch(c.corpo);
    ASSERT_FALSE(r.ok()) << c.corpo;
    EXPECT_NE(r.erro().find(c.erro_contem), std::string::npos) << c.corpo << " -> " << r.erro();
  }
  // Deep nesting inside an unknown key is only scanned.
  std::string fundo(100000, '[');
  auto r = ler_manifesto_patch(R"({"versao":"1","url":"u","x":)" + fundo);
  EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace corvanta
