// The normal mode's table: every command a module has built, once, in the
// order the page relies on, with its kind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/command_table.hpp"
#include "lib/dispatcher.hpp"

namespace {

using corvanta::TipoComando;

// The full table of the normal mode; commands of areas not built yet are
// simply absent from the running table, never stand-ins.
const std::vector<std::pair<std::string, TipoComando>> kTabelaCompleta = {
    {"api_request", TipoComando::Lento},
    {"atualizar_presenca", TipoComando::Rapido},
    {"carregar_config_jogo", TipoComando::Rapido},
    {"salvar_config_jogo", TipoComando::Rapido},
    {"redefinir_config", TipoComando::Rapido},
    {"listar_exes", TipoComando::Rapido},
    {"verificar_jogo_instalado", TipoComando::Rapido},
    {"verificar_integridade", TipoComando::Rapido},
    {"limpar_cache", TipoComando::Rapido},
    {"definir_idioma_jogo", TipoComando::Rapido},
    {"iniciar_jogo", TipoComando::Rapido},
    {"verificar_processo_ativo", TipoComando::Rapido},
    {"selecionar_pasta_jogo", TipoComando::Lento},
    {"obter_host_realm", TipoComando::Rapido},
    {"controlar_download", TipoComando::Rapido},
    {"baixar_cliente", TipoComando::Lento},
    {"extrair_cliente", TipoComando::Lento},
    {"selecionar_arquivo_zip", TipoComando::Lento},
    {"verificar_patch_jogo", TipoComando::Lento},
    {"baixar_e_aplicar_patch", TipoComando::Lento},
    {"verificar_atualizacao", TipoComando::Lento},
    {"verificar_flag_update", TipoComando::Rapido},
    {"remover_flag_update", TipoComando::Rapido},
    {"iniciar_updater", TipoComando::Rapido},
    {"verificar_status_servidores", TipoComando::Lento},
    {"selecionar_imagem", TipoComando::Lento},
    {"upload_imagem", TipoComando::Lento},
    {"upload_patch", TipoComando::Lento},
    {"selecionar_zip_patch", TipoComando::Lento},
};

TEST(TabelaModoNormal, OrderKindsAndNoDuplicates) {
  const auto& tabela = corvanta::tabela_modo_normal();
  std::set<std::string> vistos;
  size_t pos = 0;  // position in the full table: built commands keep its order
  for (const auto& c : tabela) {
    EXPECT_TRUE(vistos.insert(c.nome).second) << "twice: " << c.nome;
    while (pos < kTabelaCompleta.size() && kTabelaCompleta[pos].first != c.nome) ++pos;
    ASSERT_LT(pos, kTabelaCompleta.size()) << c.nome << " is unknown or out of order";
    EXPECT_EQ(c.tipo, kTabelaCompleta[pos].second) << c.nome;
  }
  // What has been built so far must all be there.
  for (const char* nome : {"api_request", "atualizar_presenca", "carregar_config_jogo", "iniciar_jogo",
                           "verificar_processo_ativo", "selecionar_pasta_jogo", "obter_host_realm", "controlar_download",
                           "baixar_cliente", "extrair_cliente", "selecionar_arquivo_zip",
                           "verificar_patch_jogo", "baixar_e_aplicar_patch", "verificar_atualizacao",
                           "verificar_flag_update", "remover_flag_update", "iniciar_updater",
                           "verificar_status_servidores", "selecionar_imagem", "upload_imagem",
                           "upload_patch", "selecionar_zip_patch"}) {
    EXPECT_TRUE(vistos.count(nome)) << nome;
  }
  // The updater mode's own commands are never known here.
  EXPECT_FALSE(vistos.count("ler_args_updater"));
  EXPECT_FALSE(vistos.count("baixar_e_substituir"));
}

}  // namespace
