#include "dialogue/typed_input.hpp"

#include <chrono>
#include <istream>
#include <sstream>
#include <streambuf>

#include "dialogue/main_loop.hpp"

namespace {

// Hands out the typed text and notes, at the first read past it, how much
// output stood on the screen and what the program asked for.
class TypedInput : public std::streambuf {
 public:
  TypedInput(std::string text, std::ostringstream& screen, const Console& console)
      : text_{std::move(text)}, screen_{screen}, console_{console} {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  std::optional<std::size_t> waited_at;
  AnswerKind waited_for = AnswerKind::text;

 protected:
  int_type underflow() override {
    if (!waited_at) {
      waited_at = static_cast<std::size_t>(screen_.tellp());
      waited_for = console_.waiting_for;
    }
    return traits_type::eof();
  }

 private:
  std::string text_;
  std::ostringstream& screen_;
  const Console& console_;
};

}  // namespace

TypedRun run_typed(std::string_view typed) {
  std::ostringstream screen;
  std::istream in{nullptr};
  Console console{in, screen};
  TypedInput input{std::string{typed}, screen, console};
  in.rdbuf(&input);
  run_main_loop(console, [](std::chrono::milliseconds) {});
  return {screen.str(), input.waited_at, input.waited_for};
}
