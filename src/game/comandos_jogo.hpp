// The game commands of the normal mode, in the command table's order:
// carregar_config_jogo, salvar_config_jogo, redefinir_config, listar_exes,
// verificar_jogo_instalado, verificar_integridade, limpar_cache,
// definir_idioma_jogo, iniciar_jogo, verificar_processo_ativo; then, after
// the game-folder picker (dialogs), obter_host_realm.
#pragma once

#include <vector>

#include "lib/command.hpp"

namespace corvanta {

std::vector<Comando> comandos_jogo();
Comando comando_obter_host_realm();

}  // namespace corvanta
