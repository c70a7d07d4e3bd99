#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/byte_streams.hpp"

// What an answer is made of, stated where the dialogue reads it, so that a
// front end can offer the keyboard that fits (a phone's digit keypad).
enum class AnswerKind { digits, text };

// What went wrong with the streams of a run; the first failure is kept.
enum class StreamFailure { none, input, output };

// The two streams a run talks through; main passes the standard ones, tests
// and the web page pass strings.
struct Console {
  ByteSource in;
  ByteSink out;
  StreamFailure failure = StreamFailure::none;
  // Set at the first end of input or failure. A terminal reports its end
  // (Ctrl-D, Ctrl-Z) once and then waits again, so the source is not read
  // again.
  bool input_over = false;
  // What the read now waiting for input expects.
  AnswerKind waiting_for = AnswerKind::text;
  // The block of input read last, and how much of it is taken.
  std::array<char, 4096> block{};
  std::size_t taken = 0;
  std::size_t filled = 0;
  // What the line being written holds so far: the sink gets a line at a
  // time, at its end, or what stands before a read.
  std::array<char, 1024> line{};
  std::size_t gathered = 0;
  // The columns a paragraph is wrapped at, at word boundaries: a terminal's
  // 80; 0 where the front end lets it flow (the page).
  std::size_t width = 0;
};

// The line main writes on standard error for a failure; empty for none.
[[nodiscard]] std::string_view failure_message(StreamFailure failure);

// Writes that line and a line end on `err`, the process's standard error.
void write_failure(const ByteSink& err, StreamFailure failure);

// The longest word read_word keeps; the rest of a longer word is read and
// dropped. Every word the program compares against is a single character, so
// no decision depends on what is dropped, and no input can grow memory.
inline constexpr std::size_t max_word_length = 16;

// The result of read_number when no number can be read.
inline constexpr std::nullopt_t read_failed = std::nullopt;

// Once the input has ended, or a read, write or flush has failed, every read
// below behaves as at end of input, so the run winds down through its usual
// paths.

// The next whitespace-separated word, or the empty word at end of input.
[[nodiscard]] std::string read_word(Console& console, AnswerKind kind);

// An optionally signed decimal number that fits in 32 bits. The read stops at
// the first character that cannot continue the number and leaves it unread.
[[nodiscard]] std::optional<std::int32_t> read_number(Console& console);

// Drops what is left of the current word, up to the next white space.
void skip_rest_of_word(Console& console);

// Written text is gathered and handed to the sink at the line's end, or
// before the next read, so that a prompt stands on the screen.
void write(Console& console, std::string_view text);
void write(Console& console, std::int64_t number);

// Writes a line end and flushes, so every finished line is on the screen.
void end_line(Console& console);

void write_line(Console& console, std::string_view text);

// Ends a paragraph, which carries no line ends of its own, as end_line
// does, wrapped at the console's width.
void end_paragraph(Console& console);
