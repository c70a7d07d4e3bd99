#include "dialogue/console.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <istream>
#include <iterator>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "case_name.hpp"
#include "dialogue/main_loop.hpp"
#include "session.hpp"

namespace {

using namespace std::string_literals;

// Reads with the console functions from a fixed input.
struct Input {
  explicit Input(std::string text) : in{std::move(text)} {}
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};
};

struct NumberCase {
  std::string name;
  std::string input;
  std::optional<std::int32_t> number;
  std::string next_word;  // what the following read_word finds
};

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsValueAndLeavesTheRest) {
  Input input{GetParam().input};
  EXPECT_EQ(read_number(input.console), GetParam().number);
  EXPECT_EQ(read_word(input.console, AnswerKind::text), GetParam().next_word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    testing::Values(
        NumberCase{"plain", "12", 12, ""},
        NumberCase{"every_white_space_first", " \t\r\n\v\f42 x", 42, "x"},
        NumberCase{"crlf_line_ends", "7\r\nj\r\n", 7, "j"}, NumberCase{"plus_sign", "+7", 7, ""},
        NumberCase{"minus_sign", "-7", -7, ""}, NumberCase{"leading_zeros", "0000000012", 12, ""},
        NumberCase{"many_leading_zeros", std::string(100000, '0') + "42 j", 42, "j"},
        NumberCase{"letters_after_digits", "12abc", 12, "abc"},
        NumberCase{"decimal_point", "1.5", 1, ".5"}, NumberCase{"hex_prefix", "0x10", 0, "x10"},
        NumberCase{"highest", "2147483647", INT32_MAX, ""},
        NumberCase{"lowest", "-2147483648", INT32_MIN, ""},
        NumberCase{"one_too_high", "2147483648", read_failed, ""},
        NumberCase{"one_too_low", "-2147483649", read_failed, ""},
        NumberCase{"ten_digits_that_fit_and_more", "21474836470", read_failed, ""},
        NumberCase{"ten_digits_that_fit_and_more_negative", "-21474836480", read_failed, ""},
        NumberCase{"far_too_high", std::string(5000, '9') + "x", read_failed, "x"},
        NumberCase{"letters", "abc", read_failed, "abc"},
        NumberCase{"sign_alone", "+ 5", read_failed, "5"},
        NumberCase{"two_signs", "--5", read_failed, "-5"},
        NumberCase{"end_of_input", "", read_failed, ""},
        NumberCase{"only_white_space", " \r\n", read_failed, ""}),
    case_name);

TEST(ReadWord, SplitsAtTheSixWhiteSpaceCharactersOnly) {
  Input input{"eins\tzwei\r\nj\v\fJ \xa0\xe4 a\0b"s};
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "eins");
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "zwei");
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "j");
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "J");
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "\xa0\xe4");
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "a\0b"s);
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "");
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "");
}

TEST(ReadWord, KeepsTheStartOfALongWordAndDropsTheRest) {
  Input input{std::string(100000, 'j') + " J"};
  EXPECT_EQ(read_word(input.console, AnswerKind::text), std::string(max_word_length, 'j'));
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "J");
}

TEST(SkipRestOfWord, StopsAtWhiteSpace) {
  Input input{"abc\r\nj"};
  EXPECT_EQ(read_number(input.console), read_failed);
  skip_rest_of_word(input.console);
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "j");
}

TEST(Write, NumbersInPlainDecimal) {
  Input input{""};
  write(input.console, std::int64_t{-2147483648});
  write(input.console, " ");
  write(input.console, std::int64_t{2147493631});
  write_line(input.console, "!");
  EXPECT_EQ(input.out.str(), "-2147483648 2147493631!\n");
}

// Input as a terminal gives it: after Ctrl-D one read reports the end, and
// the next one waits for more typing.
class TerminalInput : public std::streambuf {
 public:
  TerminalInput(std::string before_end, std::string after_end)
      : before_end_{std::move(before_end)}, after_end_{std::move(after_end)} {
    setg(before_end_.data(), before_end_.data(), before_end_.data() + before_end_.size());
  }
  int ends_reported = 0;

 protected:
  int_type underflow() override {
    if (ends_reported++ > 0) {
      return traits_type::eof();
    }
    setg(after_end_.data(), after_end_.data(), after_end_.data() + after_end_.size());
    return traits_type::eof();
  }

 private:
  std::string before_end_;
  std::string after_end_;
};

struct TerminalEndCase {
  std::string name;
  std::string before_end;  // typed before Ctrl-D
};

class TerminalEnd : public testing::TestWithParam<TerminalEndCase> {};

TEST_P(TerminalEnd, EndsTheRunAsEndedInputDoesAndReadsNoMore) {
  const std::string typed_after = "j 1 1000 6 n\n";
  TerminalInput buffer{GetParam().before_end, typed_after};
  std::istream in{&buffer};
  std::ostringstream out;
  Console console{in, out};
  run_main_loop(console, [](std::chrono::milliseconds) {});
  EXPECT_EQ(out.str(), run_session(GetParam().before_end).output);
  EXPECT_EQ(buffer.ends_reported, 1);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>{in}, {}), typed_after);
  EXPECT_EQ(console.failure, StreamFailure::none);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalEnd,
                         testing::Values(TerminalEndCase{"at_the_menu", ""},
                                         TerminalEndCase{"at_the_address", "1\n"},
                                         TerminalEndCase{"at_a_cv", "2\n38\n195\n"},
                                         TerminalEndCase{"at_the_continue_question", "3\n"},
                                         TerminalEndCase{"after_a_pass", "1 1000 6 j\n"}),
                         case_name);

}  // namespace
