// Writes what the page shows before anything is typed, and the keypad its
// question takes, so that the page can show the first question and take its
// answer while the module is still loading: first the keypad and the screen
// of a run without a border, then each border and its run's first screen.
// Run under Node.js at build time, whose console ends every line it is
// handed: a bar closes each screen, so that a last line without a line end
// stays without one.

#include <string>
#include <string_view>

#include "codec/address_codec.hpp"
#include "dialogue/standard_streams.hpp"
#include "dialogue/typed_input.hpp"

namespace {

std::string first_screen(ChosenBorder border) {
  const TypedRun run = run_typed({}, border);
  return run.output.substr(0, run.waited_at.value_or(run.output.size())) + "|\n";
}

}  // namespace

int main() {
  const TypedRun run = run_typed({});
  std::string text = run.waited_for == AnswerKind::digits ? "numeric\n" : "text\n";
  text += first_screen(std::nullopt);
  for (const std::int32_t border : short_address_borders) {
    text += std::to_string(border) + "\n" + first_screen(border);
  }
  const ByteSink out = standard_output();
  const bool written = out.write(text);
  return out.flush() && written ? 0 : 1;
}
