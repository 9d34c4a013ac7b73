// The normal mode's command table, assembled from each module's list in the
// order of the table the page relies on. A module adds its commands by
// exposing a list function and appending it at its place below.
#include "app/command_table.hpp"

#include "app/comandos_shell.hpp"
#include "client/cliente.hpp"
#include "dialogs/seletores.hpp"
#include "game/comandos_jogo.hpp"
#include "lib/dispatcher.hpp"
#include "patch/comandos_patch.hpp"
#include "status/status.hpp"
#include "update/atualizacao.hpp"
#include "upload/imagem.hpp"
#include "upload/patch.hpp"

namespace corvanta {

const std::vector<Comando>& tabela_modo_normal() {
  static const std::vector<Comando> tabela = [] {
    std::vector<Comando> t;
    auto juntar = [&t](std::vector<Comando> mais) {
      for (auto& c : mais) t.push_back(std::move(c));
    };
    juntar(comandos_shell());        // api_request, atualizar_presenca
    juntar(comandos_jogo());         // game configuration ... verificar_processo_ativo
    juntar({comando_selecionar_pasta_jogo()});
    juntar({comando_obter_host_realm()});
    juntar(comandos_download());     // controlar_download, baixar_cliente, extrair_cliente
    juntar({comando_selecionar_arquivo_zip()});
    juntar(comandos_patch());        // verificar_patch_jogo, baixar_e_aplicar_patch
    juntar(comandos_atualizacao());  // verificar_atualizacao ... iniciar_updater
    juntar({comando_verificar_status_servidores()});
    juntar({comando_selecionar_imagem()});
    juntar({comando_upload_imagem()});
    juntar({comando_upload_patch()});
    juntar({comando_selecionar_zip_patch()});
    return t;
  }();
  return tabela;
}

}  // namespace corvanta
