#include "web/typed_input.hpp"

#include <chrono>

#include "dialogue/main_loop.hpp"

TypedRun run_typed(std::string_view typed, const BorderState& state, Dialogue dialogue) {
  TypedRun run;
  const ByteSource typed_text = string_source(typed);
  Console console{{}, string_sink(run.output)};
  // At the first read past the typed text, notes how much output stood on
  // the screen and what the program asked for.
  console.in.read = [&run, &console, &typed_text](std::span<char> block) {
    const std::ptrdiff_t size = typed_text.read(block);
    if (size == 0 && !run.waited_at) {
      run.waited_at = run.output.size();
      run.waited_for = console.waiting_for;
    }
    return size;
  };
  run.found = run_main_loop(
      console, [](std::chrono::milliseconds) {}, state, dialogue, FrontEnd::page);
  return run;
}
