/*
 * Tunes WebKit for memory: every context gets the document-browser cache model, and when GL would
 * run on the CPU each view also loses accelerated compositing and gets a style sheet that strips
 * backdrop filters.
 */
#include "shell/gtk/ajustes_memoria.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace corvanta::gtk {

namespace {

constexpr const char* SEM_FILTRO_FUNDO =
    "*, *::before, *::after { -webkit-backdrop-filter: none !important; backdrop-filter: none !important; }";

}  // namespace

void ajustar_contexto(WebKitWebContext* contexto) {
  webkit_web_context_set_cache_model(contexto, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
}

bool gl_por_software() {
  const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // "0" and "false" count as unset, so LIBGL_ALWAYS_SOFTWARE=0 still probes the render nodes.
  if (s && *s && std::strcmp(s, "0") != 0 && std::strcmp(s, "false") != 0) return true;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    // rfind at position 0 is a prefix test, so only renderD* nodes count and card* nodes are
    // skipped.
    if (e.path().filename().string().rfind("renderD", 0) != 0) continue;
    int fd = ::open(e.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return false;
    }
  }
  // Also reached when /dev/dri is missing or unreadable: ec absorbs the error and the loop runs
  // zero times.
  return true;
}

void ajustar_view(WebKitSettings* ajustes, WebKitUserContentManager* conteudo) {
  // The probe runs once per process, on the first view, so a render node that appears later
  // changes nothing.
  static const bool software = gl_por_software();
  if (!software) return;
  webkit_settings_set_hardware_acceleration_policy(ajustes, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  WebKitUserStyleSheet* folha = webkit_user_style_sheet_new(SEM_FILTRO_FUNDO, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(conteudo, folha);
  webkit_user_style_sheet_unref(folha);
}

}  // namespace corvanta::gtk
