// The four picker commands: a folder for the game, a place to save the
// client archive, a patch archive and an image. Each shows one native dialog
// through the application's dialog service and answers the chosen path,
// null when the player cancelled, or "Diálogo cancelado" when the dialog
// could not be shown at all.
#pragma once

#include "lib/app_handle.hpp"
#include "lib/command.hpp"

namespace corvanta {

// The uploads read only a file that the player picked in this process:
// the image picker and the patch picker remember every path they answer, and
// an upload refuses a path its picker never answered, so a page cannot send
// any other file of the player's.
enum class Escolha { Imagem, ZipPatch };
void lembrar_escolha(Escolha tipo, const std::string& caminho);
bool foi_escolhido(Escolha tipo, const std::string& caminho);

// The folder every picker opens in: the configured game folder when it is an
// existing folder, else `home` (the user's home folder) when given. Without
// one the dialog would open in "Recent", where a folder cannot be chosen.
std::optional<std::string> pasta_inicial_dos_dialogos(AppHandle& app, const char* home);

// Shows `pedido` and waits (on the calling worker thread) for its answer.
Resposta escolher_pelo_dialogo(AppHandle& app, const PedidoDialogo& pedido);

// One slow command each, to be placed at its own row of the command table.
Comando comando_selecionar_pasta_jogo();
Comando comando_selecionar_arquivo_zip();
Comando comando_selecionar_zip_patch();
Comando comando_selecionar_imagem();

}  // namespace corvanta
