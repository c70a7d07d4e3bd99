#include "dialogue/console.hpp"

#include <istream>
#include <limits>
#include <ostream>
#include <streambuf>

namespace {

using Traits = std::istream::traits_type;

// Exactly these six, whatever the locale: CRLF input must read like LF input,
// and no other byte may split a word.
bool is_white_space(Traits::int_type c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(Traits::int_type c) { return c >= '0' && c <= '9'; }

bool is_end(Traits::int_type c) { return Traits::eq_int_type(c, Traits::eof()); }

void fail(Console& console, StreamFailure failure) {
  if (console.failure == StreamFailure::none) {
    console.failure = failure;
  }
  console.input_over = true;
}

bool failed(const Console& console) { return console.failure != StreamFailure::none; }

// A stream that went bad stays bad; the failure is noted at the first write
// or flush that did not get through.
void check_output(Console& console) {
  if (console.out.fail()) {
    fail(console, StreamFailure::output);
  }
}

// Characters come straight from the stream buffer: one buffered read per
// block of input, not a formatted extraction per character. A file buffer may
// throw on a read error; that, and any read after the end or a failure, is
// end of input.
template <typename Read>
Traits::int_type read_character(Console& console, Read read) {
  if (console.input_over) {
    return Traits::eof();
  }
  try {
    const auto c = read(*console.in.rdbuf());
    if (is_end(c)) {
      console.input_over = true;
      if (console.input_error && console.input_error()) {
        fail(console, StreamFailure::input);
      }
    }
    return c;
  } catch (...) {
    fail(console, StreamFailure::input);
    return Traits::eof();
  }
}

// The next character, left in the input.
Traits::int_type peek(Console& console) {
  return read_character(console, [](std::streambuf& in) { return in.sgetc(); });
}

// Takes the character peek saw and looks at the one after it.
Traits::int_type next(Console& console) {
  return read_character(console, [](std::streambuf& in) { return in.snextc(); });
}

// A prompt without a line end must stand on the screen while the program
// waits for its answer.
void skip_white_space(Console& console) {
  console.out.flush();
  check_output(console);
  for (auto c = peek(console); is_white_space(c); c = next(console)) {
  }
}

// Reads up to the next white space and keeps the first `keep` characters.
std::string take_word(Console& console, std::size_t keep) {
  std::string word;
  for (auto c = peek(console); !is_end(c) && !is_white_space(c); c = next(console)) {
    if (word.size() < keep) {
      word.push_back(Traits::to_char_type(c));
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

void write(Console& console, std::string_view text) {
  console.out << text;
  check_output(console);
}

void write(Console& console, std::int64_t number) {
  console.out << number;
  check_output(console);
}

void end_line(Console& console) {
  console.out << '\n' << std::flush;
  check_output(console);
}

void write_line(Console& console, std::string_view text) {
  write(console, text);
  end_line(console);
}
