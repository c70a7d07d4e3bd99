#include <cstddef>
#include <cstdio>
#include <iostream>
#include <span>
#include <thread>

#include "dialogue/command_line.hpp"
#include "dialogue/main_loop.hpp"

int main(int argc, char* argv[]) {
  // Gives std::cin a buffer of its own instead of a C stdio call per character.
  std::ios::sync_with_stdio(false);
  const std::span<const char* const> arguments{argv, static_cast<std::size_t>(argc)};
  if (const auto status = answer_options(arguments.empty() ? arguments : arguments.subspan(1),
                                         std::cout, std::cerr)) {
    return *status;
  }
  // Where std::cin still reads through C stdio, only ferror tells a failed
  // read from the end of the input.
  Console console{std::cin, std::cout, [] { return std::ferror(stdin) != 0; }};
  run_main_loop(console,
                [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
  if (console.failure != StreamFailure::none) {
    std::cerr << failure_message(console.failure) << '\n';
    return 1;
  }
  return 0;
}
