// Opening addresses with the system's handler.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace corvanta::gtk {

class Opener {
 public:
  virtual ~Opener() = default;
  // Opens an address already checked against the opener's scope. Answers an
  // error text on failure.
  virtual std::optional<std::string> abrir(const std::string& endereco) = 0;
};

// The system's default handler (g_app_info_launch_default_for_uri; no shell
// is involved). When CORVANTA_AUTOMATION=1 and CORVANTA_TEST_OPENER_LOG names
// a file, a recording opener is used instead: it appends each address, one per line, to that
// file and opens nothing (for the real-window tests).
std::unique_ptr<Opener> criar_opener();

}  // namespace corvanta::gtk
