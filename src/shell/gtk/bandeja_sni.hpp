// The notification-area icon as a StatusNotifierItem (libayatana-appindicator),
// for desktops that offer a StatusNotifierWatcher on the session bus (KDE,
// GNOME with its AppIndicator extension, most panels of today). The shell
// falls back to GtkStatusIcon (the XEmbed notification area) without one.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app_config/app_config.hpp"

namespace corvanta::gtk {

inline constexpr const char* NOME_OBSERVADOR_SNI = "org.kde.StatusNotifierWatcher";

// True when the session bus is reachable and some client owns the watcher's
// name. Asks the bus once, with a short time-out; never starts a bus.
bool observador_sni_presente();

// Where the item's image is written for the host to read:
// $XDG_RUNTIME_DIR/com.corvanta.launcher, else the private temporary folder.
std::filesystem::path pasta_icone_bandeja();

class IndicadorSni {
 public:
  // Registers the item with the watcher: `icone` is written as a PNG into
  // `pasta_icone` (the host reads the image from there), `titulo` is the
  // item's title (hosts show it as the tooltip), `menu` its menu, and
  // `item_ativar` the menu item a secondary activation (a middle click on
  // most hosts) chooses. The primary click opens the menu, as for every
  // item of this protocol. Answers nullptr and sets `erro` on failure.
  static std::unique_ptr<IndicadorSni> criar(const IconeRgba& icone, const std::string& titulo, GtkMenu* menu,
                                             GtkWidget* item_ativar, const std::filesystem::path& pasta_icone,
                                             std::string* erro);
  ~IndicadorSni();
  IndicadorSni(const IndicadorSni&) = delete;
  IndicadorSni& operator=(const IndicadorSni&) = delete;

  // True while the item is registered with a watcher that has a host (a
  // panel that shows the items). A watcher that cannot say whether it has
  // one counts as having one. Read from state followed in the background:
  // no round trip.
  bool alcancavel() const;

  struct Dados;

 private:
  IndicadorSni() = default;
  std::unique_ptr<Dados> d_;
};

}  // namespace corvanta::gtk
