#include "dialogue/console.hpp"

#include <limits>

namespace {

// What peek and next give where there is no byte: at the end of input, or
// after a failure.
constexpr int no_byte = -1;

// Exactly these six, whatever the locale: CRLF input must read like LF input,
// and no other byte may split a word.
bool is_white_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

void fail(Console& console, StreamFailure failure) {
  if (console.failure == StreamFailure::none) {
    console.failure = failure;
  }
  console.input_over = true;
}

bool failed(const Console& console) { return console.failure != StreamFailure::none; }

// The next byte, left in the input; a new block is read only when the last
// one is used up. After the end or a failure there is none, even where the
// block holds more.
int peek(Console& console) {
  if (console.input_over) {
    return no_byte;
  }
  if (console.taken == console.filled) {
    const std::ptrdiff_t size = console.in.read(console.block);
    if (size <= 0) {
      console.input_over = true;
      if (size != 0) {
        fail(console, StreamFailure::input);
      }
      return no_byte;
    }
    console.taken = 0;
    console.filled = static_cast<std::size_t>(size);
  }
  return static_cast<unsigned char>(console.block[console.taken]);
}

// Takes the byte peek saw and looks at the one after it.
int next(Console& console) {
  ++console.taken;
  return peek(console);
}

// Output that did not get through once is not tried again.
void hand_on(Console& console, std::string_view text) {
  if (console.failure != StreamFailure::output && !console.out.write(text)) {
    fail(console, StreamFailure::output);
  }
}

void hand_on_line(Console& console) {
  if (console.gathered != 0) {
    hand_on(console, {console.line.data(), console.gathered});
    console.gathered = 0;
  }
}

void flush(Console& console) {
  hand_on_line(console);
  if (console.failure != StreamFailure::output && !console.out.flush()) {
    fail(console, StreamFailure::output);
  }
}

// A prompt without a line end must stand on the screen while the program
// waits for its answer.
void skip_white_space(Console& console) {
  flush(console);
  for (auto c = peek(console); is_white_space(c); c = next(console)) {
  }
}

// Reads up to the next white space and keeps the first `keep` bytes.
std::string take_word(Console& console, std::size_t keep) {
  std::string word;
  for (auto c = peek(console); c != no_byte && !is_white_space(c); c = next(console)) {
    if (word.size() < keep) {
      word.push_back(static_cast<char>(c));
    }
  }
  return word;
}

}  // namespace

std::string_view failure_message(StreamFailure failure) {
  switch (failure) {
    case StreamFailure::input:
      return "Fehler: Die Eingabe konnte nicht gelesen werden.";
    case StreamFailure::output:
      return "Fehler: Die Ausgabe konnte nicht geschrieben werden.";
    case StreamFailure::none:
      break;
  }
  return {};
}

void write_failure(const ByteSink& err, StreamFailure failure) {
  err.write(failure_message(failure));
  err.write("\n");
  err.flush();
}

std::string read_word(Console& console, AnswerKind kind) {
  console.waiting_for = kind;
  skip_white_space(console);
  std::string word = take_word(console, max_word_length);
  // A word cut short by a failed read is no answer.
  if (failed(console)) {
    word.clear();
  }
  return word;
}

std::optional<std::int32_t> read_number(Console& console) {
  console.waiting_for = AnswerKind::digits;
  skip_white_space(console);
  auto c = peek(console);
  const bool negative = c == '-';
  if (negative || c == '+') {
    c = next(console);
  }
  if (!is_digit(c)) {
    return read_failed;
  }
  // The magnitude stops growing once it is past every 32-bit value, so any
  // number of digits is read without overflow; leading zeros cost nothing.
  using Limits = std::numeric_limits<std::int32_t>;
  constexpr std::int64_t past_limit = std::int64_t{Limits::max()} + 2;
  std::int64_t magnitude = 0;
  for (; is_digit(c); c = next(console)) {
    if (magnitude < past_limit) {
      magnitude = magnitude * 10 + (c - '0');
    }
  }
  // Digits cut short by a failed read may not be the whole number.
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (failed(console) || value < Limits::min() || value > Limits::max()) {
    return read_failed;
  }
  return static_cast<std::int32_t>(value);
}

void skip_rest_of_word(Console& console) { take_word(console, 0); }

// A text longer than the line's room goes on by itself, after what the
// line held.
void write(Console& console, std::string_view text) {
  if (text.size() > console.line.size() - console.gathered) {
    hand_on_line(console);
    if (text.size() > console.line.size()) {
      hand_on(console, text);
      return;
    }
  }
  text.copy(console.line.data() + console.gathered, text.size());
  console.gathered += text.size();
}

// A digit loop rather than std::to_chars, whose tables the web page would
// carry. The magnitude is taken unsigned, so that the lowest number has one.
void write(Console& console, std::int64_t number) {
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> digits{};
  std::size_t at = digits.size();
  std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) {
    digits[--at] = '-';
  }
  write(console, std::string_view{digits.data() + at, digits.size() - at});
}

void end_line(Console& console) {
  write(console, "\n");
  flush(console);
}

void write_line(Console& console, std::string_view text) {
  write(console, text);
  end_line(console);
}

// Greedy: each line takes as many words as fit; a word longer than the
// width stands alone on its line.
void end_paragraph(Console& console) {
  std::size_t start = 0;
  std::size_t space = 0;
  bool has_space = false;
  for (std::size_t at = 0; console.width != 0 && at < console.gathered; ++at) {
    if (console.line[at] == ' ') {
      space = at;
      has_space = true;
    }
    if (at - start >= console.width && has_space) {
      console.line[space] = '\n';
      start = space + 1;
      has_space = false;
    }
  }
  end_line(console);
}
