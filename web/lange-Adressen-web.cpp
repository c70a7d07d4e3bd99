// The web page's entry point. The page has no console to block on, so it
// runs one whole session over all lines typed so far and shows the output up
// to where the program first waited for more.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>

#include "dialogue/main_loop.hpp"

namespace {

// Hands out the typed text and notes how much output stood on the screen,
// and what kind of answer the program asked for, when it first asked for
// more than was typed.
class TypedInput : public std::streambuf {
 public:
  TypedInput(std::string text, std::ostringstream& screen)
      : text_{std::move(text)}, screen_{screen} {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  const Console* console = nullptr;
  long waited_at = -1;
  AnswerKind waited_for = AnswerKind::text;

 protected:
  int_type underflow() override {
    if (waited_at < 0) {
      waited_at = static_cast<long>(screen_.tellp());
      waited_for = console->waiting_for;
    }
    return traits_type::eof();
  }

 private:
  std::string text_;
  std::ostringstream& screen_;
};

// The last run's output, kept for the page to read until the next run.
std::string output;
long shown = -1;
bool digits = false;

}  // namespace

extern "C" {

// Runs a session over `size` bytes of typed input and returns its output.
EMSCRIPTEN_KEEPALIVE const char* lange_adressen_run(const char* input, std::size_t size) {
  std::ostringstream screen;
  TypedInput typed{std::string(input, size), screen};
  std::istream in{&typed};
  Console console{in, screen};
  typed.console = &console;
  run_main_loop(console, [](std::chrono::milliseconds) {});
  output = screen.str();
  shown = typed.waited_at;
  digits = typed.waited_for == AnswerKind::digits;
  return output.c_str();
}

// Whether the answer the last run waited for is made of digits only.
EMSCRIPTEN_KEEPALIVE int lange_adressen_waits_for_digits() { return digits ? 1 : 0; }

// How much of the last output to show: up to where the program waited for
// more input, or -1 when the run came to its end.
EMSCRIPTEN_KEEPALIVE long lange_adressen_shown() { return shown; }
}
