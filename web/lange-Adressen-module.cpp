// The web page's entry point. The page has no console to block on, so it
// runs one whole session over all lines typed so far and shows the output up
// to where the program first waited for more.

#include <emscripten/emscripten.h>

#include <cstddef>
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

}  // namespace

extern "C" {

// Room for `size` bytes of typed input, which the page writes there; the
// page's first call for a run.
EMSCRIPTEN_KEEPALIVE char* lange_adressen_input(std::size_t size) {
  last = TypedRun{};
  named_border = std::string{};
  typed = std::string{};
  typed.resize(size);
  return typed.data();
}

// Room for the `size` bytes after the address's "#kurz-bis=", which the page
// writes there; none for none.
EMSCRIPTEN_KEEPALIVE char* lange_adressen_border(std::size_t size) {
  named_border.resize(size);
  return named_border.data();
}

// Runs a session over the typed input, parsed as the command line parses
// the border; one it does not know is none, as the page says above the
// dialogue. `trial` runs the trial of the border instead. Returns its
// output.
EMSCRIPTEN_KEEPALIVE const char* lange_adressen_run(int trial) {
  const BorderState* named = border_from(named_border);
  last = run_typed(typed, named != nullptr ? *named : state_of(Border::none),
                   trial != 0 ? Dialogue::trial : Dialogue::passes);
  return last.output.data();
}

// The row of the state the last trial's verdict named, in the table's
// order, which the page's states keep; -1 where it named none.
EMSCRIPTEN_KEEPALIVE int lange_adressen_found() {
  return last.found != nullptr ? static_cast<int>(last.found - border_states.data()) : -1;
}

// The length of that output in bytes.
EMSCRIPTEN_KEEPALIVE std::size_t lange_adressen_output_size() { return last.output.size(); }

// Whether the answer the last run waited for is made of digits only.
EMSCRIPTEN_KEEPALIVE int lange_adressen_waits_for_digits() {
  return last.waited_at && last.waited_for == AnswerKind::digits ? 1 : 0;
}

// How much of the last output to show: up to where the program waited for
// more input, or -1 when the run came to its end.
EMSCRIPTEN_KEEPALIVE long lange_adressen_shown() {
  return last.waited_at ? static_cast<long>(*last.waited_at) : -1;
}
}
