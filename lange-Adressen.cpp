#include <cstddef>
#include <span>
#include <thread>

#include "dialogue/main_loop.hpp"
#include "terminal/command_line.hpp"
#include "terminal/standard_streams.hpp"

namespace {

// A terminal shows 80 columns: the trial's paragraphs wrap there.
constexpr std::size_t terminal_width = 80;

}  // namespace

int main(int argc, char* argv[]) {
  const std::span<const char* const> arguments{argv, static_cast<std::size_t>(argc)};
  const ByteSink err = standard_error();
  Console console{standard_input(), standard_output()};
  console.width = terminal_width;
  const Options options =
      answer_options(arguments.empty() ? arguments : arguments.subspan(1), console.out, err);
  if (options.status) {
    return *options.status;
  }
  run_main_loop(
      console, [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); },
      options.state, options.dialogue, FrontEnd::terminal);
  if (console.failure != StreamFailure::none) {
    write_failure(err, console.failure);
    return 1;
  }
  return 0;
}
