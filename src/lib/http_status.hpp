// Standard reason phrases of HTTP status codes, for error texts that name a
// status ("404 Not Found"; "<unknown status code>" for a code without one).
#pragma once

#include <cstdint>
#include <string>

namespace corvanta {

// The reason phrase of `codigo`, or nullptr when the code has none.
const char* motivo_status_http(std::uint16_t codigo);

// The three-digit code, a blank and the reason phrase: "404 Not Found",
// "599 <unknown status code>".
std::string texto_status_http(std::uint16_t codigo);

}  // namespace corvanta
