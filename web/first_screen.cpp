// Writes what the page shows before anything is typed, and the keypad its
// question takes, so that the page can show the first question and take its
// answer while the module is still loading. Run under Node.js at build time,
// whose console ends every line it is handed: a bar closes the screen, so
// that a last line without a line end stays without one.

#include <iostream>

#include "dialogue/typed_input.hpp"

int main() {
  const TypedRun run = run_typed({});
  std::cout << (run.waited_for == AnswerKind::digits ? "numeric\n" : "text\n")
            << run.output.substr(0, run.waited_at.value_or(run.output.size())) << "|\n";
  return std::cout ? 0 : 1;
}
