// The web page's entry point. The page has no console to block on, so it
// runs one whole session over all lines typed so far and shows the output up
// to where the program first waited for more.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "codec/address_codec.hpp"
#include "dialogue/typed_input.hpp"

namespace {

// What the page typed, and the last run, kept for the page to read until
// the next run.
std::string typed;
TypedRun last;

}  // namespace

extern "C" {

// Room for `size` bytes of typed input, which the page writes there.
EMSCRIPTEN_KEEPALIVE char* lange_adressen_input(std::size_t size) {
  typed.resize(size);
  return typed.data();
}

// Runs a session over the typed input, with the border the page chose (-1
// for none), and returns its output.
EMSCRIPTEN_KEEPALIVE const char* lange_adressen_run(int border) {
  const bool offered = std::find(short_address_borders.begin(), short_address_borders.end(),
                                 border) != short_address_borders.end();
  last = run_typed(typed, offered ? ChosenBorder{border} : std::nullopt);
  return last.output.data();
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
