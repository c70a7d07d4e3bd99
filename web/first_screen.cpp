// Writes what the page shows before anything is typed, and the keypad its
// question takes, so that the page can show the first question and take its
// answer while the module is still loading. Run under Node.js at build time,
// whose console ends every line it is handed: a bar closes the screen, so
// that a last line without a line end stays without one.

#include "dialogue/standard_streams.hpp"
#include "dialogue/typed_input.hpp"

int main() {
  const TypedRun run = run_typed({});
  const ByteSink out = standard_output();
  const bool written = out.write(run.waited_for == AnswerKind::digits ? "numeric\n" : "text\n") &&
                       out.write(std::string_view{run.output}.substr(
                           0, run.waited_at.value_or(run.output.size()))) &&
                       out.write("|\n");
  return out.flush() && written ? 0 : 1;
}
