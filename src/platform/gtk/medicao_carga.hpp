// Start-up measurement for the benchmark (bench/startup.mjs). With the
// environment variable CORVANTA_BENCH_LOAD_FILE set to a path, once the main
// page has finished loading its navigation timing is written to that file as
// one line, "<time origin> <load event start>", both in milliseconds since the
// epoch. The benchmark reads it without attaching any automation session, so
// nothing but the launcher itself runs in the measured interval. Without the
// variable nothing is connected.
#pragma once

#include <webkit2/webkit2.h>

namespace corvanta::gtk {

void relatar_carga_se_pedido(WebKitWebView* view);

}  // namespace corvanta::gtk
