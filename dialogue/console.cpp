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

// Characters come straight from the stream buffer: one buffered read per
// block of input, not a formatted extraction per character.
std::streambuf& input(Console& console) { return *console.in.rdbuf(); }

// A prompt without a line end must stand on the screen while the program
// waits for its answer.
void skip_white_space(Console& console) {
  console.out.flush();
  std::streambuf& in = input(console);
  while (is_white_space(in.sgetc())) {
    in.sbumpc();
  }
}

// Reads up to the next white space and keeps the first `keep` characters.
std::string take_word(Console& console, std::size_t keep) {
  std::streambuf& in = input(console);
  std::string word;
  for (auto c = in.sgetc(); !is_end(c) && !is_white_space(c); c = in.snextc()) {
    if (word.size() < keep) {
      word.push_back(Traits::to_char_type(c));
    }
  }
  return word;
}

}  // namespace

std::string read_word(Console& console) {
  skip_white_space(console);
  return take_word(console, max_word_length);
}

std::optional<std::int32_t> read_number(Console& console) {
  skip_white_space(console);
  std::streambuf& in = input(console);
  const bool negative = in.sgetc() == '-';
  if (negative || in.sgetc() == '+') {
    in.sbumpc();
  }
  if (!is_digit(in.sgetc())) {
    return read_failed;
  }
  // The magnitude stops growing once it is past every 32-bit value, so any
  // number of digits is read without overflow; leading zeros cost nothing.
  using Limits = std::numeric_limits<std::int32_t>;
  constexpr std::int64_t past_limit = std::int64_t{Limits::max()} + 2;
  std::int64_t magnitude = 0;
  for (auto c = in.sgetc(); is_digit(c); c = in.snextc()) {
    if (magnitude < past_limit) {
      magnitude = magnitude * 10 + (c - '0');
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < Limits::min() || value > Limits::max()) {
    return read_failed;
  }
  return static_cast<std::int32_t>(value);
}

void skip_rest_of_word(Console& console) { take_word(console, 0); }

void write(Console& console, std::string_view text) { console.out << text; }

void write(Console& console, std::int64_t number) { console.out << number; }

void end_line(Console& console) { console.out << '\n' << std::flush; }

void write_line(Console& console, std::string_view text) {
  write(console, text);
  end_line(console);
}
