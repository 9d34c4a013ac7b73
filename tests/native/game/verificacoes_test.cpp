/*
 * Tests the game-folder checks: which file names count as a game executable, listing them,
 * detecting an install, the integrity report, cache clearing and patch detection. Each test builds
 * files in a fresh PastaTemporaria with escrever and calls one function. It then compares the
 * result exactly, often as the JSON dump, whose keys come out in sorted order. The only things the
 * tests share are the REALM and TRAVESSAO constants and the problemas helper.
 */
#include "game/verificacoes.hpp"

#include <gtest/gtest.h>

#include "game/ajuda.hpp"

namespace corvanta {
namespace {

using teste::escrever;
using teste::PastaTemporaria;
namespace fs = std::filesystem;

// Expected realmlist line handed to verificar_integridade; the cases below plant its host part in
// files.
const std::string REALM = "set realmlist logon.exemplo.gg";
// Prefix of the wrong-realmlist problem; the cases append the expected host, which shows up
// lower-cased.
const char* const TRAVESSAO = "Realmlist incorreto \xE2\x80\x94 esperado: ";

// Pulls the whole "problemas" list out of an integrity result, so that a failure shows every
// problem at once.
std::vector<std::string> problemas(const JsonOrdenado& r) { return r["problemas"].get<std::vector<std::string>>(); }

TEST(ExecutavelWow, FiltroDeNomes) {
  struct Caso { const char* nome; bool conta; };
  // A name counts when it ends in exactly ".exe" and contains "wow" in any case, anywhere before
  // that ending. "MyWoWLauncher.exe" passes; "Wow.exee" and "Wo w.exe" fail. A leading non-UTF-8
  // byte does not disqualify a name.
  const Caso casos[] = {
      {"Wow.exe", true},       {"WOW-64.EXE", true},      {"wow.Exe", true},
      {"MyWoWLauncher.exe", true},
      {"Wow.exe.bak", false},  {".exe", false},          {"Wow", false},
      {"Wow.exee", false},     {"launcher.exe", false},  {"Wo w.exe", false},
      {"\xFFwow.exe", true},   {"W\xC3\x96W.exe", false},  // Ö is not o
  };
  // Streaming the name labels whichever case fails.
  for (const auto& c : casos) EXPECT_EQ(eh_executavel_wow(c.nome), c.conta) << c.nome;
}

TEST(ListarExes, OrdemDeBytesCaixaPreservadaPastasContam) {
  PastaTemporaria d;
  for (const char* n : {"wow.exe", "Wow.exe", "Wow-64.exe", "Wow.exe.bak", "readme.txt", "Launcher.exe"})
    escrever(d / n, "x");
  fs::create_directory(d / "WowB.exe");  // a folder named like one counts
  // The list is in plain byte order, so '-' (0x2D) sorts before '.' (0x2E), which sorts before 'B'
  // (0x42), and 'W' (0x57) sorts before 'w' (0x77). That gives "Wow-64.exe" < "Wow.exe" <
  // "WowB.exe" < "wow.exe". Names that do not match, such as Launcher.exe and Wow.exe.bak, are
  // dropped.
  auto r = listar_exes(d.str());
  ASSERT_TRUE(r.ok()) << r.erro();
  EXPECT_EQ(r.valor(), (std::vector<std::string>{"Wow-64.exe", "Wow.exe", "WowB.exe", "wow.exe"}));

  // A non-empty listing is what makes the folder count as installed.
  auto inst = verificar_jogo_instalado(d.str());
  ASSERT_TRUE(inst.ok());
  EXPECT_TRUE(inst.valor());
}

TEST(ListarExes, PastaAusenteOuArquivo) {
  PastaTemporaria d;
  escrever(d / "arquivo", "x");
  // Three inputs: a missing path, a path to a regular file, and the empty string. None of them is
  // an error. Listing gives an empty list, installed is false, integrity reports one problem, and
  // limpar_cache answers ok false.
  for (std::string p : {(d / "nada").string(), (d / "arquivo").string(), std::string()}) {
    EXPECT_TRUE(listar_exes(p).valor().empty()) << p;
    EXPECT_FALSE(verificar_jogo_instalado(p).valor()) << p;
    EXPECT_EQ(problemas(verificar_integridade(p, "Wow.exe", REALM)),
              std::vector<std::string>{"Pasta do jogo não encontrada"});
    Json l = limpar_cache(p);
    EXPECT_EQ(l.dump(), R"({"mensagem":"Pasta do jogo não encontrada","ok":false,"removidos":[]})");
  }
  // A folder holding only non-matching executables is not an install.
  escrever(d / "jogo/launcher.exe", "x");
  EXPECT_FALSE(verificar_jogo_instalado((d / "jogo").string()).valor());
}

TEST(ListarExes, PastaIlegivel) {
  PastaTemporaria d;
  escrever(d / "jogo/Wow.exe", "MZ");
  // With every permission removed from the folder, reading it must fail with the OS error text
  // after the "Erro ao ler pasta: " prefix.
  fs::permissions(d / "jogo", fs::perms::none);
  teste::dar_ao_usuario_comum(d.caminho());
  // The check runs as a common user, because a privileged user could read the folder despite its
  // permissions.
  const std::string r = teste::como_usuario_comum([&] {
    const std::string jogo = (d / "jogo").string();
    auto lista = listar_exes(jogo);
    auto instalado = verificar_jogo_instalado(jogo);
    return (lista.ok() ? std::string("<listed>") : lista.erro()) + " | " +
           (instalado.ok() ? std::string("<checked>") : instalado.erro());
  });
  EXPECT_EQ(r, "Erro ao ler pasta: Permission denied | Erro ao ler pasta: Permission denied");
  // Permissions are restored so the temporary folder can be removed afterwards.
  fs::permissions(d / "jogo", fs::perms::owner_all);
}

TEST(Integridade, TudoCerto) {
  PastaTemporaria d;
  escrever(d / "Wow.exe", "MZ");
  escrever(d / "Data/enUS/realmlist.wtf", "set realmlist logon.exemplo.gg");
  auto r = verificar_integridade(d.str(), "Wow.exe", REALM);
  EXPECT_EQ(r.dump(), R"({"ok":true,"problemas":[]})");
}

TEST(Integridade, TresProblemasNaOrdem) {
  PastaTemporaria d;
  escrever(d / "leia.txt", "x");
  // The folder exists, since leia.txt is in it, so all three remaining problems appear in this
  // fixed order: the named executable, any game executable, then the realmlist file.
  auto r = verificar_integridade(d.str(), "Errado.exe", REALM);
  EXPECT_FALSE(r["ok"].get<bool>());
  EXPECT_EQ(problemas(r), (std::vector<std::string>{"Executável não encontrado: Errado.exe",
                                                    "Nenhum executável do WoW encontrado na pasta",
                                                    "Arquivo realmlist.wtf não encontrado"}));
}

TEST(Integridade, ExecutavelEscolhido) {
  PastaTemporaria d;
  escrever(d / "Wow.exe", "x");
  escrever(d / "bin/Wow-64.exe", "x");
  escrever(d / "realmlist.wtf", REALM);
  // A relative path is joined to the folder; an empty name is the folder itself.
  for (const char* exe : {"bin/Wow-64.exe", "", "Wow.exe", "bin"})
    EXPECT_TRUE(verificar_integridade(d.str(), exe, REALM)["ok"].get<bool>()) << exe;
  // Only the named-executable problem appears, because Wow.exe still counts as a game executable
  // and the realmlist is present.
  EXPECT_EQ(problemas(verificar_integridade(d.str(), "bin/Nada.exe", REALM)),
            std::vector<std::string>{"Executável não encontrado: bin/Nada.exe"});
}

TEST(Integridade, Realmlist) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> arquivos;  // path, content ("/" suffix: a folder)
    std::string realmlist;
    std::string problema;  // empty: accepted
  };
  // Each case below sets up one condition. Config.wtf under WTF is also a candidate. The host
  // comparison ignores case, and the host may sit anywhere inside the text, even in a comment or
  // inside a word. A blank expected host matches nothing. A folder or a non-UTF-8 file counts as
  // present but is never accepted. Any one accepted candidate is enough, and folder names are
  // found in any case.
  const std::vector<Caso> casos = {
      {"host só no config.wtf", {{"WTF/config.wtf", "SET realmList \"logon.exemplo.gg\"\n"}}, REALM, ""},
      {"host em maiúsculas no esperado", {{"Data/enGB/realmlist.wtf", "set realmlist LOGON.exemplo.gg"}},
       "SET REALMLIST LOGON.EXEMPLO.GG", ""},
      {"host só num comentário ou dentro de palavra", {{"realmlist.wtf", "# xlogon.exemplo.ggy"}}, REALM, ""},
      {"host errado", {{"Data/ptBR/realmlist.wtf", "set realmlist outro"}}, "set realmlist Logon.Exemplo.GG",
       std::string(TRAVESSAO) + "logon.exemplo.gg"},
      {"esperado vazio com candidato", {{"realmlist.wtf", "set realmlist x"}}, "  \t", TRAVESSAO},
      {"esperado vazio sem candidato", {}, "", "Arquivo realmlist.wtf não encontrado"},
      {"candidato que é pasta conta mas não aceita", {{"Data/enUS/realmlist.wtf/", ""}}, REALM,
       std::string(TRAVESSAO) + "logon.exemplo.gg"},
      {"candidato não UTF-8 conta mas não aceita", {{"Data/esES/realmlist.wtf", "logon.exemplo.gg \xFF"}}, REALM,
       std::string(TRAVESSAO) + "logon.exemplo.gg"},
      {"primeiro candidato errado, outro certo",
       {{"WTF/config.wtf", "SET realmlist \"x\""}, {"Data/esES/realmlist.wtf", "set realmlist logon.exemplo.gg"}},
       REALM, ""},
      {"byte NUL antes do host", {{"realmlist.wtf", std::string(1, '\0') + "set realmlist LOGON.exemplo.gg"}},
       REALM, ""},
      {"pastas com outra caixa de letras", {{"data/ENUS/Realmlist.wtf", "set realmlist logon.exemplo.gg"}}, REALM,
       ""},
  };
  for (const auto& c : casos) {
    PastaTemporaria d;
    escrever(d / "Wow.exe", "x");
    for (const auto& [p, conteudo] : c.arquivos) {
      // A trailing "/" marks an entry to create as a folder, not as a file.
      if (p.back() == '/') fs::create_directories(d / p);
      else escrever(d / p, conteudo);
    }
    // Wow.exe is always present, so only realmlist problems can show up here.
    auto r = verificar_integridade(d.str(), "Wow.exe", c.realmlist);
    if (c.problema.empty()) {
      EXPECT_EQ(problemas(r), std::vector<std::string>{}) << c.nome;
    } else {
      EXPECT_EQ(problemas(r), std::vector<std::string>{c.problema}) << c.nome;
    }
  }
}

TEST(LimparCache, NenhumaPasta) {
  PastaTemporaria d;
  // An empty game folder is still a success, and the count reads 0.
  EXPECT_EQ(limpar_cache(d.str()).dump(), R"j({"mensagem":"0 pasta(s) de cache removida(s)","ok":true,"removidos":[]})j");
}

// WTF, WDB and Cache are removed whatever their case on disk, and they are reported in sorted
// order under fixed spellings. Other folders such as Data stay.
TEST(LimparCache, TresPastasNaOrdemEOutraCaixa) {
  PastaTemporaria d;
  escrever(d / "WTF/config.wtf", "x");
  escrever(d / "WDB/enUS/a.wdb", "x");
  escrever(d / "cache/x/y", "x");  // lower-case on disk, reported as "Cache"
  escrever(d / "Data/keep", "x");
  EXPECT_EQ(limpar_cache(d.str()).dump(),
            R"j({"mensagem":"3 pasta(s) de cache removida(s)","ok":true,"removidos":["Cache","WDB","WTF"]})j");
  EXPECT_FALSE(fs::exists(d / "cache"));
  EXPECT_FALSE(fs::exists(d / "WDB"));
  EXPECT_FALSE(fs::exists(d / "WTF"));
  EXPECT_TRUE(fs::exists(d / "Data/keep"));
}

// A regular file named WDB is not a cache folder and stays. A symlink named Cache is removed
// itself, and the folder it points to keeps its contents; this still counts as one removal.
TEST(LimparCache, ArquivoDeMesmoNomeFicaELinkNaoEhSeguido) {
  PastaTemporaria d;
  escrever(d / "jogo/WDB", "um arquivo");
  escrever(d / "fora/importante", "x");
  fs::create_directory_symlink(d / "fora", d / "jogo/Cache");
  EXPECT_EQ(limpar_cache((d / "jogo").string()).dump(),
            R"j({"mensagem":"1 pasta(s) de cache removida(s)","ok":true,"removidos":["Cache"]})j");
  EXPECT_TRUE(fs::exists(d / "jogo/WDB"));
  // symlink_status looks at the link itself, so false here means the link is gone, not just its
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(d / "jogo/Cache")));
  EXPECT_TRUE(fs::exists(d / "fora/importante"));
}

TEST(PatchInstalado, NomesNaPastaData) {
  struct Caso { const char* entrada; bool conta; };
  // A patch is a name in the Data folder, in any case, that starts with "wow-update" and ends in
  // ".mpq", both compared without regard to case. Files in subfolders of Data or in the game root
  // do not count.
  const Caso casos[] = {
      {"Data/wow-update-base-16135.MPQ", true},
      {"Data/WOW-UPDATE-x.mpq", true},
      {"data/wow-update-x.mpq", true},  // the folder in another case
      {"Data/xwow-update.mpq", false},
      {"Data/wow-update.mpq.bak", false},
      {"Data/sub/wow-update-1.mpq", false},
      {"wow-update-1.mpq", false},
  };
  for (const auto& c : casos) {
    PastaTemporaria d;
    escrever(d / c.entrada, "x");
    EXPECT_EQ(tem_patch_instalado(d.str()), c.conta) << c.entrada;
  }
  PastaTemporaria d;
  // A folder with a matching name counts too, and a missing game folder simply gives false.
  fs::create_directories(d / "Data/wow-update-pasta.mpq");
  EXPECT_TRUE(tem_patch_instalado(d.str()));
  EXPECT_FALSE(tem_patch_instalado((d / "nada").string()));
}

}  // namespace
}  // namespace corvanta
