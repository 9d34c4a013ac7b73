/*
 * Tests the line editor for config.wtf and the helpers that derive the locale and host.
 * reescrever_config_wtf drops each line that, after leading white space, begins with a managed key
 * in any case, so "SET localeX" goes too. It keeps every other line byte for byte, ends lines with
 * LF only, and appends the new key and quoted value lines in the given order. codigo_locale maps
 * only "en" to "enUS". host_do_realmlist returns the last word, or the input unchanged when it has
 * no words.
 */
#include "game/config_wtf.hpp"

#include <gtest/gtest.h>

namespace corvanta::jogo {
namespace {

const std::vector<std::string> GERENCIADAS = {"SET locale", "SET realmlist", "SET portal"};

// Builds the replacement lines: SET realmlist and SET portal both receive the same host.
std::vector<std::pair<std::string, std::string>> novas(const std::string& locale, const std::string& host) {
  return {{"SET locale", locale}, {"SET realmlist", host}, {"SET portal", host}};
}

TEST(ConfigWtf, Reescrita) {
  struct Caso {
    const char* nome;
    std::string antes;
    std::string depois;
  };
  const std::vector<Caso> casos = {
      {"CR LF, locale deDE, janela e realmlist minúsculo",
       "SET locale \"deDE\"\r\nSET gxWindow \"1\"\r\nset realmlist \"velho\"\r\n",
       "SET gxWindow \"1\"\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
      {"arquivo vazio", "", "SET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
      {"última linha sem quebra e linhas vazias no meio", "A \"1\"\n\nB \"2\"",
       "A \"1\"\n\nB \"2\"\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
      {"prefixo com brancos, caixa mista, sem branco depois da chave",
       "   sEt LoCaLe \"x\"\n\tSET localeX 1\nSET PORTAL \"p\"\n\xC2\xA0SET realmlist x\n",
       "SET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
      {"comentário antes da chave fica", "# SET locale \"x\"\n-- SET portal\n",
       "# SET locale \"x\"\n-- SET portal\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
      {"brancos das linhas mantidas ficam, CR solto fica", "  SET a \"1\"  \r\nx\ry\n",
       "  SET a \"1\"  \nx\ry\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
      {"bytes que não são UTF-8 são mantidos", "SET name \"\xE9l\xE9\"\r\nSET locale \"ptBR\"\n\xFF\xFE\n",
       "SET name \"\xE9l\xE9\"\n\xFF\xFE\nSET locale \"enUS\"\nSET realmlist \"h\"\nSET portal \"h\"\n"},
  };
  // CR LF becomes LF, but a lone CR inside a line stays. A last line without a newline gets one,
  // empty lines stay, and a key behind "#" or "--" does not match.
  for (const auto& c : casos) EXPECT_EQ(reescrever_config_wtf(c.antes, GERENCIADAS, novas("enUS", "h")), c.depois) << c.nome;

  // Only the locale line: realm-list and portal lines stay.
  EXPECT_EQ(reescrever_config_wtf("SET realmlist \"a\"\nSET locale \"enUS\"\nSET portal \"a\"\n", {"set locale"},
                                  {{"SET locale", "ptBR"}}),
            "SET realmlist \"a\"\nSET portal \"a\"\nSET locale \"ptBR\"\n");
}

TEST(ConfigWtf, LocaleEHost) {
  EXPECT_EQ(codigo_locale("en"), "enUS");
  // Any other text becomes "ptBR", including "EN", "en-US" and " en".
  for (const char* i : {"pt", "EN", "en-US", "de", "", " en"}) EXPECT_EQ(codigo_locale(i), "ptBR") << i;

  struct Caso { std::string realmlist, host; };
  const Caso casos[] = {
      {"set realmlist logon.exemplo.gg", "logon.exemplo.gg"},
      {"set realmlist logon.exemplo.gg   \t", "logon.exemplo.gg"},
      {"set\xE3\x80\x80realmlist\xC2\xA0host", "host"},  // Unicode white space separates words
      {"   ", "   "},
      {"", ""},
      {"host", "host"},
  };
  // Trailing blanks are trimmed away with the other words. An all-blank or empty input comes back
  // as it was.
  for (const auto& c : casos) EXPECT_EQ(host_do_realmlist(c.realmlist), c.host) << c.realmlist;

  // host_inseguro flags a host that contains a quote, LF or CR. Plain blanks are not flagged.
  EXPECT_FALSE(host_inseguro("logon.exemplo.gg"));
  EXPECT_FALSE(host_inseguro("   "));
  EXPECT_TRUE(host_inseguro(host_do_realmlist("set realmlist a\"b")));
  EXPECT_TRUE(host_inseguro(host_do_realmlist(" \n ")));
  EXPECT_TRUE(host_inseguro(host_do_realmlist("\r")));
}

}  // namespace
}  // namespace corvanta::jogo
