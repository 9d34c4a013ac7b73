// The normal mode's notification-area icon and window behaviour: the setup
// hook that drops the updater window and creates the icon, the icon's two
// handlers, bringing the main window back, and turning a close request into
// hiding (or, with no notification area to come back from, into the end).
//
// Written against `ShellApp` / `JanelaShell` (shell/shell_app.hpp). The shell
// calls everything here on the main thread, one call at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/shell_app.hpp"

namespace corvanta {

inline constexpr std::string_view DICA_BANDEJA = "Corvanta Launcher";
inline constexpr std::string_view ERRO_SEM_ICONE = "ícone padrão do app não encontrado";

// Setup hook of the normal mode. nullopt on success, else the error that
// stops the start.
std::optional<std::string> configurar_modo_normal(ShellApp& app);

void tratar_menu_bandeja(ShellApp& app, const EventoMenuBandeja& evento);
void tratar_clique_bandeja(ShellApp& app, const EventoIconeBandeja& evento);
// Unminimizes, shows and focuses "main"; every error is ignored.
void mostrar_janela_principal(ShellApp& app);
// A close request of any window is prevented. While a notification-area host
// shows the icon the window is hidden; without one nothing could bring it
// back, so the launcher ends as "Sair" ends it.
void tratar_evento_janela(ShellApp& app, JanelaShell& janela, EventoJanela& evento);

}  // namespace corvanta
