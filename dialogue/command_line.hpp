#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "dialogue/byte_streams.hpp"

// The program's version, from the build.
extern const std::string_view program_version;

// The options a command-line user expects, handled before any dialogue:
// --version, and --help (also -h and /?), each answered on `out`. Returns the
// exit status when an option has answered the run. Any other argument is not
// used: one line on `err` says so, and the run goes on as without it.
[[nodiscard]] std::optional<int> answer_options(std::span<const char* const> arguments,
                                                const ByteSink& out, const ByteSink& err);
