/*
 * Checks that corpo_texto_puro escapes a notification body when markup is on and leaves it as
 * written when markup is off, running one parameterized test over a list of Caso rows.
 */
#include "shell/gtk/notificacoes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using corvanta::gtk::corpo_texto_puro;

struct Caso {
  std::string corpo;
  bool markup;
  std::string esperado;
};

class CorpoTextoPuro : public ::testing::TestWithParam<Caso> {};

TEST_P(CorpoTextoPuro, ShowsPlayerTextAsText) {
  const Caso& c = GetParam();
  EXPECT_EQ(corpo_texto_puro(c.corpo, c.markup), c.esperado);
}

// With markup on, <, >, &, ' and " become entities while accented letters and an empty body pass
// through unchanged; with markup off, tags are kept as written.
INSTANTIATE_TEST_SUITE_P(
    Casos, CorpoTextoPuro,
    ::testing::Values(
        Caso{"<b>Thrall</b> se candidatou", true, "&lt;b&gt;Thrall&lt;/b&gt; se candidatou"},
        Caso{"A & B 'x' \"y\"", true, "A &amp; B &apos;x&apos; &quot;y&quot;"},
        Caso{"<a href='x'>link</a>", false, "<a href='x'>link</a>"},
        Caso{"Você foi aceito no grupo de Trono do Trovão (10HC)", true,
             "Você foi aceito no grupo de Trono do Trovão (10HC)"},
        Caso{"", true, ""}));

}  // namespace
