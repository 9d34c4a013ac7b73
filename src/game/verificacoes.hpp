// Game-folder checks: the executables a folder offers, whether the game is
// installed there, whether an installation is sound, the cache cleaning,
// and whether a patch archive lies in the client's `Data` folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/resultado.hpp"
#include "lib/command.hpp"

namespace corvanta {

// A folder entry counts as a game executable when its extension is "exe"
// (any case) and its lower-cased name contains "wow".
bool eh_executavel_wow(std::string_view nome_arquivo);

// Names of the counting entries of the folder, sorted by their bytes.
Resultado<std::vector<std::string>> listar_exes(const std::string& pasta_jogo);

Resultado<bool> verificar_jogo_instalado(const std::string& pasta_jogo);

// {ok, problemas} (keys in this order).
JsonOrdenado verificar_integridade(const std::string& pasta_jogo, const std::string& exe_selecionado,
                                   const std::string& realmlist_esperado);

// {mensagem, ok, removidos} (keys sorted).
Json limpar_cache(const std::string& pasta_jogo);

// True when `Data` in the game folder holds an entry whose lower-cased name
// begins with "wow-update" and ends with ".mpq". Never fails.
bool tem_patch_instalado(const std::string& pasta_jogo);

}  // namespace corvanta
