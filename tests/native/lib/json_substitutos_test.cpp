// Lone surrogate escapes in answers: rewritten to U+FFFD, everything else
// (pairs, escaped backslashes, text outside strings) left as it stands.
#include "lib/json_substitutos.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/command.hpp"

namespace corvanta {
namespace {

TEST(SubstitutosSoltos, OnlyUnpairedEscapesBecomeTheReplacementCharacter) {
  struct Caso {
    std::string entrada, saida;
  };
  const std::vector<Caso> casos = {
      {R"(["\ud800"])", R"(["\uFFFD"])"},                          // a lone high
      {R"(["\uDC00"])", R"(["\uFFFD"])"},                          // a lone low
      {R"(["a\uDBFFb"])", R"(["a\uFFFDb"])"},
      {R"(["\ud83d\ude00"])", R"(["\ud83d\ude00"])"},              // a pair stays
      {R"(["\ude00\ud83d"])", R"(["\uFFFD\uFFFD"])"},              // low then high is no pair
      {R"(["\ud83d\ud83d\ude00"])", R"(["\uFFFD\ud83d\ude00"])"},  // a high, then a pair
      {R"(["\ud83d\n"])", R"(["\uFFFD\n"])"},
      {R"(["\\ud800"])", R"(["\\ud800"])"},                        // a backslash, then letters
      {R"(["\\\ud800"])", R"(["\\\uFFFD"])"},
      {R"(["\"\ud800"])", R"(["\"\uFFFD"])"},
      {R"({"\udfff":"x"})", R"({"\uFFFD":"x"})"},                  // keys too
      {R"(["\u00e9\uD7FF\uE000"])", R"(["\u00e9\uD7FF\uE000"])"},  // next to the range
      {R"(["\ud80"])", R"(["\ud80"])"},                            // not an escape: left to the reader
      {"[\"\\ud800", "[\"\\uFFFD"},                                // the text may end anywhere
      {"\\ud800 [\"x\"]", "\\ud800 [\"x\"]"},                      // outside strings: untouched
  };
  for (const auto& c : casos) {
    std::string t = c.entrada;
    EXPECT_EQ(trocar_substitutos_soltos(t), c.entrada != c.saida) << c.entrada;
    EXPECT_EQ(t, c.saida) << c.entrada;
  }
}

TEST(SubstitutosSoltos, TheRewrittenTextReadsAsTheReplacementCharacter) {
  std::string t = R"({"nome":"Jo\ud800ão","par":"\ud83d\ude00","fim":"\udc00"})";
  EXPECT_FALSE(Json::accept(t));
  ASSERT_TRUE(trocar_substitutos_soltos(t));
  Json j = Json::parse(t);
  EXPECT_EQ(j["nome"], "Jo\xEF\xBF\xBD\xC3\xA3o");
  EXPECT_EQ(j["par"], "\xF0\x9F\x98\x80");
  EXPECT_EQ(j["fim"], "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace corvanta
