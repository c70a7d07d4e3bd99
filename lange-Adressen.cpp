#include <iostream>
#include <thread>

#include "dialogue/main_loop.hpp"

int main() {
  // Gives std::cin a buffer of its own instead of a C stdio call per character.
  std::ios::sync_with_stdio(false);
  Console console{std::cin, std::cout};
  run_main_loop(console,
                [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
  return 0;
}
