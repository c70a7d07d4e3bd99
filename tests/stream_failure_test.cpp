// Streams that fail, as opposed to input that ends: the run winds down as at
// end of input, reads nothing more, and the console names the failure.

#include <gtest/gtest.h>

#include <cstddef>
#include <ios>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "case_name.hpp"
#include "dialogue/main_loop.hpp"
#include "session.hpp"

namespace {

// Hands out its text a character at a time, then fails the way a file buffer
// does: by throwing, or by reporting end of file with an error flag set.
class FailingInput : public std::streambuf {
 public:
  enum class Mode { throws, error_flag };
  FailingInput(std::string text, Mode mode) : text_{std::move(text)}, mode_{mode} {}
  bool error = false;
  int reads_after_failure = 0;

 protected:
  int_type underflow() override {
    if (next_ == text_.size()) {
      if (error) {
        ++reads_after_failure;
      }
      error = true;
      if (mode_ == Mode::throws) {
        throw std::ios_base::failure{"read error"};
      }
      return traits_type::eof();
    }
    current_ = text_[next_++];
    setg(&current_, &current_, &current_ + 1);
    return traits_type::to_int_type(current_);
  }

 private:
  std::string text_;
  Mode mode_;
  std::size_t next_ = 0;
  char current_ = 0;
};

struct InputCase {
  std::string name;
  FailingInput::Mode mode;
  std::string good_input;  // what is read before the failure
  std::string as_ended;    // the input that ends the same way
};

class FailedRead : public testing::TestWithParam<InputCase> {};

TEST_P(FailedRead, EndsAsEndedInputDoesAndReadsNoMore) {
  FailingInput buffer{GetParam().good_input, GetParam().mode};
  std::istream in{&buffer};
  std::ostringstream out;
  Console console{in, out, [&] { return buffer.error; }};
  int pauses = 0;
  run_main_loop(console, [&](std::chrono::milliseconds) { ++pauses; });
  EXPECT_EQ(out.str(), run_session(GetParam().as_ended).output);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(buffer.reads_after_failure, 0);
  EXPECT_EQ(console.failure, StreamFailure::input);
}

constexpr auto throws = FailingInput::Mode::throws;
constexpr auto error_flag = FailingInput::Mode::error_flag;

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRead,
    testing::Values(
        InputCase{"throws_at_once", throws, "", ""},
        InputCase{"throws_after_a_pass", throws, "1 1000 6 j ", "1 1000 6 j "},
        // Digits or a word cut short by the failure are not taken.
        InputCase{"throws_within_a_number", throws, "1 1000", "1 "},
        InputCase{"throws_within_the_continue_answer", throws, "3 j", "3 "},
        InputCase{"error_flag_at_once", error_flag, "", ""},
        InputCase{"error_flag_after_a_pass", error_flag, "2 38 195 232 J\n", "2 38 195 232 J\n"},
        InputCase{"error_flag_within_a_number", error_flag, "2 38 195 23", "2 38 195 "}),
    case_name);

TEST(FailedRead, EndOfInputIsNoFailure) {
  std::istringstream in{"1 1000 6 j"};
  std::ostringstream out;
  Console console{in, out, [] { return false; }};
  run_main_loop(console, [](std::chrono::milliseconds) {});
  EXPECT_EQ(console.failure, StreamFailure::none);
  EXPECT_EQ(failure_message(console.failure), "");
}

// Takes its first lines, then fails every character (overflow) or every
// flush (sync) from there on.
class FailingOutput : public std::streambuf {
 public:
  enum class Mode { overflow, sync };
  FailingOutput(int good_lines, Mode mode) : good_lines_{good_lines}, mode_{mode} {}
  std::string text;

 protected:
  int_type overflow(int_type c) override {
    if (mode_ == Mode::overflow && full()) {
      return traits_type::eof();
    }
    text.push_back(traits_type::to_char_type(c));
    lines_ += c == '\n' ? 1 : 0;
    return c;
  }
  int sync() override { return mode_ == Mode::sync && full() ? -1 : 0; }

 private:
  [[nodiscard]] bool full() const { return lines_ >= good_lines_; }
  int good_lines_;
  Mode mode_;
  int lines_ = 0;
};

struct OutputCase {
  std::string name;
  FailingOutput::Mode mode;
  int good_lines;      // handed to the buffer; the failure follows the last
  std::string unread;  // the input left when the run is over
};

class FailedWrite : public testing::TestWithParam<OutputCase> {};

constexpr const char* answers = "1 1000 6 j 2 38 195 232 n";

TEST_P(FailedWrite, KeepsTheLinesWrittenAndReadsNoMore) {
  const OutputCase& failure = GetParam();
  FailingOutput buffer{failure.good_lines, failure.mode};
  std::istringstream in{answers};
  std::ostream out{&buffer};
  Console console{in, out};
  int pauses = 0;
  run_main_loop(console, [&](std::chrono::milliseconds) { ++pauses; });

  const std::string full = run_session(answers).output;
  std::size_t end = 0;
  for (int line = 0; line < failure.good_lines; ++line) {
    end = full.find('\n', end) + 1;
  }
  EXPECT_EQ(buffer.text, full.substr(0, end));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>{in}, {}), failure.unread);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(console.failure, StreamFailure::output);
}

constexpr auto overflow = FailingOutput::Mode::overflow;
constexpr auto sync = FailingOutput::Mode::sync;

// Lines of the full run: the menu question is the fourth, the address's kind
// the fifth, the continue question the twelfth, the read-out's kind the
// fifteenth.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    testing::Values(
        OutputCase{"flush_fails_at_the_title", sync, 1, answers},
        OutputCase{"flush_fails_at_the_menu", sync, 4, answers},
        OutputCase{"write_fails_after_the_menu", overflow, 4, " 1000 6 j 2 38 195 232 n"},
        OutputCase{"flush_fails_after_the_kind", sync, 5, " 6 j 2 38 195 232 n"},
        // The answer j is read before the failed line end; the next
        // pass then reads nothing.
        OutputCase{"write_fails_after_the_continue_question", overflow, 12, " 2 38 195 232 n"},
        OutputCase{"flush_fails_in_the_read_out", sync, 15, " 195 232 n"}),
    case_name);

TEST(FailureMessage, OneGermanLinePerFailure) {
  EXPECT_EQ(failure_message(StreamFailure::input),
            "Fehler: Die Eingabe konnte nicht gelesen werden.");
  EXPECT_EQ(failure_message(StreamFailure::output),
            "Fehler: Die Ausgabe konnte nicht geschrieben werden.");
}

}  // namespace
