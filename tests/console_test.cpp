#include "dialogue/console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "dialogue/main_loop.hpp"
#include "session.hpp"

namespace {

using namespace std::string_literals;

// Reads with the console functions from a fixed input.
struct Input {
  explicit Input(std::string typed) : text{std::move(typed)} {}
  std::string text;
  std::string out;
  Console console{string_source(text), string_sink(out)};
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
  write(input.console, " ");
  write(input.console, std::int64_t{0});
  write(input.console, " ");
  write(input.console, std::numeric_limits<std::int64_t>::min());
  write(input.console, " ");
  write(input.console, std::numeric_limits<std::int64_t>::max());
  write_line(input.console, "!");
  EXPECT_EQ(input.out, "-2147483648 2147493631 0 -9223372036854775808 9223372036854775807!\n");
}

TEST(StringSource, HandsOutItsTextInBlocksThenEnds) {
  const std::string text = "0123456789";
  ByteSource source = string_source(text);
  std::string block(4, '.');
  std::string read;
  for (std::ptrdiff_t size = 0; (size = source.read(block)) > 0;) {
    read += block.substr(0, static_cast<std::size_t>(size));
  }
  EXPECT_EQ(read, text);
  EXPECT_EQ(source.read(block), 0);
}

TEST(StringSink, KeepsWhatIsWrittenInOrder) {
  std::string text = "vorher ";
  const ByteSink sink = string_sink(text);
  EXPECT_TRUE(sink.write("CV 17 = "));
  EXPECT_TRUE(sink.write("195\n"));
  EXPECT_TRUE(sink.flush());
  EXPECT_EQ(text, "vorher CV 17 = 195\n");
}

// What a sink and a source see, in order: each write as written, "|" for a
// flush, "<" for a read.
struct Recorder {
  std::string input;
  std::vector<std::string> seen;
  ByteSource source() {
    return {[this](std::span<char> block) -> std::ptrdiff_t {
      seen.emplace_back("<");
      const std::size_t size = std::min(block.size(), input.size());
      input.copy(block.data(), size);
      input.erase(0, size);
      return static_cast<std::ptrdiff_t>(size);
    }};
  }
  ByteSink sink() {
    return {[this](std::string_view text) {
              seen.emplace_back(text);
              return true;
            },
            [this] {
              seen.emplace_back("|");
              return true;
            }};
  }
};

// The sink gets a line at a time, flushed at its end; a prompt goes on
// before its answer is read, and a line longer than the console's room
// goes on whole.
TEST(Write, HandsTheSinkOneWriteALine) {
  Recorder recorder{"1\n1000\n", {}};
  Console console{recorder.source(), recorder.sink()};
  const std::string long_line(sizeof(Console::line) + 1, 'x');
  write(console, "Adresse: ");
  write(console, std::int64_t{1});
  write(console, " ");
  EXPECT_EQ(read_number(console), 1);
  write(console, "xxx");
  write(console, long_line);
  end_line(console);
  write(console, "CV 17 = ");
  write(console, std::int64_t{195});
  end_line(console);
  EXPECT_EQ(read_number(console), 1000);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Adresse: 1 ", "|", "<", "xxx", long_line,
                                                     "\n", "|", "CV 17 = 195\n", "|", "|"}));
}

// A paragraph wraps at the console's width, at word boundaries, each line
// as full as it can be; a word longer than the width stands alone. Width 0
// lets it flow.
TEST(EndParagraph, WrapsAtTheWidthBetweenWords) {
  const std::string words = "Ein Satz mit Worten, die umbrechen: " + std::string(12, 'x') +
                            " und " + std::string(30, 'y') + " zuletzt.";
  const auto wrapped = [&words](std::size_t width) {
    Input input{""};
    input.console.width = width;
    write(input.console, words);
    end_paragraph(input.console);
    write_line(input.console, "Eine Zeile bleibt, wie sie ist, so lang sie auch sein mag.");
    return input.out;
  };
  EXPECT_EQ(wrapped(20),
            "Ein Satz mit Worten,\ndie umbrechen:\nxxxxxxxxxxxx und\n" + std::string(30, 'y') +
                "\nzuletzt.\nEine Zeile bleibt, wie sie ist, so lang sie auch sein mag.\n");
  EXPECT_EQ(wrapped(0), words + "\nEine Zeile bleibt, wie sie ist, so lang sie auch sein mag.\n");
  // Each line's columns count from the character after its break.
  Input input{""};
  input.console.width = 8;
  write(input.console, "aaaaaa bbbb cc d eeee");
  end_paragraph(input.console);
  EXPECT_EQ(input.out, "aaaaaa\nbbbb cc\nd eeee\n");
  // A first word longer than the width breaks nothing before it.
  Input long_first{""};
  long_first.console.width = 5;
  write(long_first.console, "abcdefgh ij");
  end_paragraph(long_first.console);
  EXPECT_EQ(long_first.out, "abcdefgh\nij\n");
}

// A line that fills the console's room exactly still goes on whole.
TEST(Write, HandsOnALineThatFillsTheRoomWhole) {
  Recorder recorder{"", {}};
  Console console{recorder.source(), recorder.sink()};
  const std::string rest(sizeof(Console::line) - 1, 'x');
  write(console, "a");
  write(console, rest);
  end_line(console);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"a" + rest, "\n", "|"}));
}

// A longer input is read a block at a time, and a word or a number may
// stand across two blocks.
TEST(ReadNumber, ReadsAcrossBlocks) {
  std::string text(sizeof(Console::block) - 2, ' ');
  text += "12345 j";
  Input input{text};
  EXPECT_EQ(read_number(input.console), 12345);
  EXPECT_EQ(read_word(input.console, AnswerKind::text), "j");
}

// Input as a terminal gives it: after Ctrl-D one read reports the end, and
// the next one waits for more typing.
struct Terminal {
  std::string before_end;
  std::string after_end;
  int ends_reported = 0;
  ByteSource source() {
    return {[this](std::span<char> block) -> std::ptrdiff_t {
      if (ends_reported == 0 && before_end.empty()) {
        ++ends_reported;
        return 0;
      }
      std::string& text = ends_reported == 0 ? before_end : after_end;
      const std::size_t size = std::min(block.size(), text.size());
      text.copy(block.data(), size);
      text.erase(0, size);
      return static_cast<std::ptrdiff_t>(size);
    }};
  }
};

struct TerminalEndCase {
  std::string name;
  std::string before_end;  // typed before Ctrl-D
};

class TerminalEnd : public testing::TestWithParam<TerminalEndCase> {};

TEST_P(TerminalEnd, EndsTheRunAsEndedInputDoesAndReadsNoMore) {
  const std::string typed_after = "j 1 1000 6 n\n";
  Terminal terminal{GetParam().before_end, typed_after};
  std::string out;
  Console console{terminal.source(), string_sink(out)};
  run_main_loop(
      console, [](std::chrono::milliseconds) {}, state_of(Border::none));
  EXPECT_EQ(out, run_session(GetParam().before_end, Border::none).output);
  EXPECT_EQ(terminal.ends_reported, 1);
  EXPECT_EQ(terminal.after_end, typed_after);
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
