// The process environment GTK starts in.
#pragma once

namespace corvanta::gtk {

// Whether a session bus answers at the address GLib would use: the
// addresses in `endereco` (DBUS_SESSION_BUS_ADDRESS, ';'-separated), or,
// with none, the socket "bus" in `pasta_runtime` (XDG_RUNTIME_DIR). A unix
// socket (path or abstract) counts only when it accepts a connection; any
// other transport is taken as there. Null or empty arguments count as
// absent.
bool barramento_sessao_alcancavel(const char* endereco, const char* pasta_runtime);

// Called once, before GTK starts. Without a session bus GSettings' dconf
// back end fails every write (the file chooser saves its state) with a
// warning on the terminal, after trying to launch a bus of its own; the
// settings then live in memory for the run. A GSETTINGS_BACKEND the user
// set is kept.
void preparar_ambiente_gtk();

}  // namespace corvanta::gtk
