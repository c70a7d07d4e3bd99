// The web page's entry point. The page has no console to block on, so it
// runs one whole session over all lines typed so far and shows the output up
// to where the program first waited for more.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogue/border.hpp"
#include "web/typed_input.hpp"

namespace {

// What the page typed, the border its address names, and the last run, kept
// for the page to read until the next run starts. All of it is freed then,
// so that the arena (run_arena.cpp) starts over.
std::string typed;
std::string named_border;
TypedRun last;

// What the page reads of the last run, five 32-bit numbers in a row: where
// its output is and its length in bytes; how much of it to show, up to
// where the program waited for more input, or -1 when the run came to its
// end; the row of the state a trial's verdict named, in the table's order,
// which the page's states keep, or -1; and whether the answer waited for is
// made of digits only.
struct Result {
  const char* output;
  std::int32_t size;
  std::int32_t shown;
  std::int32_t found;
  std::int32_t digits;
};
Result result;

}  // namespace

// Kept, and exported under the short name the page calls it by.
#define EXPORTED(name) EMSCRIPTEN_KEEPALIVE __attribute__((export_name(name)))

extern "C" {

// Room for `size` bytes of typed input, which the page writes there; the
// page's first call for a run.
EXPORTED("input") char* lange_adressen_input(std::size_t size) {
  last = TypedRun{};
  named_border = std::string{};
  typed = std::string{};
  typed.resize(size);
  return typed.data();
}

// Room for the `size` bytes after the address's "#kurz-bis=", which the page
// writes there; none for none.
EXPORTED("border") char* lange_adressen_border(std::size_t size) {
  named_border.resize(size);
  return named_border.data();
}

// Runs a session over the typed input, parsed as the command line parses
// the border; one it does not know is none, as the page says above the
// dialogue. `trial` runs the trial of the border instead.
EXPORTED("run") const Result* lange_adressen_run(int trial) {
  const BorderState* named = border_from(named_border);
  last = run_typed(typed, named != nullptr ? *named : state_of(Border::none),
                   trial != 0 ? Dialogue::trial : Dialogue::passes);
  result = {
      last.output.data(), static_cast<std::int32_t>(last.output.size()),
      last.waited_at ? static_cast<std::int32_t>(*last.waited_at) : -1,
      last.found != nullptr ? static_cast<std::int32_t>(last.found - border_states.data()) : -1,
      last.waited_at && last.waited_for == AnswerKind::digits ? 1 : 0};
  return &result;
}
}
