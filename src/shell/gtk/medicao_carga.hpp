// Start-up measurement for the benchmark (bench/startup.mjs). A test hook:
// with CORVANTA_AUTOMATION=1 and the environment variable
// CORVANTA_BENCH_LOAD_FILE set to a path, once the main page has finished
// loading its navigation timing is written to that file (mode 0600) as one
// line, "<time origin> <load event start>", both in milliseconds since the
// epoch. The benchmark reads it without attaching any automation session, so
// nothing but the launcher itself runs in the measured interval. Otherwise
// nothing is connected.
#pragma once

#include <webkit2/webkit2.h>

namespace corvanta::gtk {

void relatar_carga_se_pedido(WebKitWebView* view);

}  // namespace corvanta::gtk
