#include <cstdio>
#include <iostream>
#include <thread>

#include "dialogue/main_loop.hpp"

int main() {
  // Gives std::cin a buffer of its own instead of a C stdio call per character.
  std::ios::sync_with_stdio(false);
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
