// The updater mode's setup hook: it keeps the arguments-file path for the
// mode's commands and leaves the updater window alone on screen.
//
// Written against `ShellApp` / `JanelaShell` (shell/shell_app.hpp). The
// shell calls it on the main thread.
#pragma once

#include <optional>
#include <string>

#include "shell/shell_app.hpp"

namespace corvanta {

// Setup of the updater window: "main" is destroyed, "updater" shown and
// focused. A failure of any of these operations is ignored.
std::optional<std::string> configurar_janela_updater(ShellApp& app);

// The setup hook: keeps the path, destroys "main", shows and focuses
// "updater"; window failures are ignored. Always succeeds.
std::optional<std::string> configurar_modo_updater(ShellApp& app, const std::string& caminho_args);

}  // namespace corvanta
