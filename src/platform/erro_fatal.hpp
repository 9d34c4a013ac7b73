// The fatal end of a start that cannot go on.
#pragma once

#include <string_view>

namespace corvanta {

// Writes "message: cause" (or the message alone) to the error stream and
// ends the process with exit code 101.
[[noreturn]] void erro_fatal(std::string_view mensagem, std::string_view causa = {});

}  // namespace corvanta
