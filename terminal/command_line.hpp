#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "dialogue/border.hpp"
#include "dialogue/byte_streams.hpp"
#include "dialogue/main_loop.hpp"

// The program's version, from the build.
extern const std::string_view program_version;

// What the command line says of a run.
struct Options {
  // Set where the options have answered the run: its exit status.
  std::optional<int> status;
  // --kurz-bis=N or --kurz-bis N; none without either.
  std::reference_wrapper<const BorderState> state = state_of(Border::none);
  // --ausprobieren: the trial of the border instead of the passes.
  Dialogue dialogue = Dialogue::passes;
};

// The exit status of a command line that cannot be run as typed.
inline constexpr int usage_error = 2;

// Said on `err` for a border the table does not know, whole as the manual
// pages quote it; a test holds it to the table's typed forms, so that a
// state added there cannot be missed here.
inline constexpr std::string_view wrong_border_line =
    "lange-Adressen: --kurz-bis braucht einen der Werte 127, 99 oder 0.";

// Said on `err` for --ausprobieren beside --kurz-bis.
inline constexpr std::string_view trial_with_border_line =
    "lange-Adressen: --ausprobieren findet die Grenze, ohne --kurz-bis.";

// The options, handled before any dialogue, in the order typed: --version,
// and --help (also -h and /?), each answered on `out`; --kurz-bis, whose
// value must be a border's typed form, or the run ends with usage_error and
// a line on `err`, as it does for --kurz-bis beside --ausprobieren. Any other argument is not used:
// one line on `err` says so, and the run goes on as without it.
[[nodiscard]] Options answer_options(std::span<const char* const> arguments, const ByteSink& out,
                                     const ByteSink& err);
