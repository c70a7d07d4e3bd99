#include "dialogue/programming_dialogue.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "dialogue_texts.hpp"
#include "session.hpp"

namespace {

using namespace expected;

// A pass up to the answer to the CV 29 prompt.
std::string short_asked(const std::string& address) {
  return address_prompt + address + " ist eine kurze Adresse.\n" + cv29_prompt;
}

std::string long_asked(const std::string& address) {
  return address_prompt + address + " ist eine lange Adresse.\n" + cv29_prompt;
}

std::string short_pass(const std::string& address) { return short_asked(address) + heading; }

std::string long_pass(const std::string& address) { return long_asked(address) + heading; }

class ProgrammingPass : public testing::TestWithParam<PassCase> {};

TEST_P(ProgrammingPass, WritesExactly) {
  EXPECT_EQ(run_session("1\n" + GetParam().answers + "\nn\n", Border::none).output,
            transcript({GetParam().pass}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProgrammingPass,
    testing::Values(
        PassCase{"short_cv29_kept", "3\n6", short_pass("3") + "CV 1 = 3\n"},
        PassCase{"short_cv29_changed", "3\n38", short_pass("3") + "CV 1 = 3\nCV 29 = 6\n"},
        PassCase{"short_cv29_all_bits", "5\n255", short_pass("5") + "CV 1 = 5\nCV 29 = 223\n"},
        PassCase{"short_cv29_negative", "5\n-1", short_pass("5") + "CV 1 = 5\nCV 29 = -33\n"},
        PassCase{"lowest", "1\n0", short_pass("1") + "CV 1 = 1\n"},
        PassCase{"highest_short", "127\n6", short_pass("127") + "CV 1 = 127\n"},
        PassCase{"lowest_long", "128\n6",
                 long_pass("128") + "CV 17 = 192\nCV 18 = 128\nCV 29 = 38\n"},
        PassCase{"long_cv29_changed", "1000\n6",
                 long_pass("1000") + "CV 17 = 195\nCV 18 = 232\nCV 29 = 38\n"},
        PassCase{"highest_long_cv29_kept", "10239\n38",
                 long_pass("10239") + "CV 17 = 231\nCV 18 = 255\n"},
        PassCase{"long_cv29_highest", "5000\n2147483647",
                 long_pass("5000") + "CV 17 = 211\nCV 18 = 136\n"},
        PassCase{"long_cv29_lowest", "5000\n-2147483648",
                 long_pass("5000") + "CV 17 = 211\nCV 18 = 136\nCV 29 = -2147483616\n"},
        PassCase{"leading_zeros", "0000000012\n6", short_pass("12") + "CV 1 = 12\n"},
        PassCase{"plus_sign", "+3000\n+6",
                 long_pass("3000") + "CV 17 = 203\nCV 18 = 184\nCV 29 = 38\n"},
        PassCase{"above_range", "10240", address_prompt + above_range},
        PassCase{"highest_32_bit", "2147483647", address_prompt + above_range},
        PassCase{"zero", "0", address_prompt + below_one},
        PassCase{"negative", "-5", address_prompt + below_one},
        PassCase{"lowest_32_bit", "-2147483648", address_prompt + below_one},
        PassCase{"address_letters", "abc", address_prompt + unreadable},
        PassCase{"address_too_large_to_read", "2147483648", address_prompt + unreadable},
        PassCase{"address_sign_alone", "-", address_prompt + unreadable},
        PassCase{"letters_after_address", "12abc", short_asked("12") + unreadable},
        PassCase{"cv29_letters", "1000\nx6", long_asked("1000") + unreadable}),
    case_name);

// The leftover of an unreadable answer must not become the continue answer.
TEST(ProgrammingDialogue, DropsTheUnreadableWordBeforeTheContinueQuestion) {
  EXPECT_EQ(run_session("1\njabc\nj\n1\n3\n6\nn\n", Border::none).output,
            transcript({address_prompt + unreadable, short_pass("3") + "CV 1 = 3\n"}));
}

TEST(ProgrammingDialogue, AnswersTypedAheadOnOneLine) {
  EXPECT_EQ(run_session("1 3 38 j 1 1000 38 n\n", Border::none).output,
            transcript({short_pass("3") + "CV 1 = 3\nCV 29 = 6\n",
                        long_pass("1000") + "CV 17 = 195\nCV 18 = 232\n"}));
}

class ProgrammingUnderBorder : public testing::TestWithParam<BorderPass> {};

TEST_P(ProgrammingUnderBorder, ProgramsWhatTheStationSends) {
  // The border's own line, as border_test holds it to the data.
  const Border border = GetParam().border;
  EXPECT_EQ(run_session("1\n" + GetParam().answers + "\nn\n", border).output,
            transcript({GetParam().pass}, state_of(border).line));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProgrammingUnderBorder,
    testing::Values(
        BorderPass{"nmra_127", Border::short_to_127, "127\n6", short_pass("127") + "CV 1 = 127\n"},
        BorderPass{"nmra_128", Border::short_to_127, "128 6",
                   long_pass("128") + "CV 17 = 192\nCV 18 = 128\nCV 29 = 38\n"},
        BorderPass{"lenz_99", Border::short_to_99, "99\n38",
                   short_pass("99") + "CV 1 = 99\nCV 29 = 6\n"},
        BorderPass{"lenz_100", Border::short_to_99, "100\n6",
                   long_pass("100") + "CV 17 = 192\nCV 18 = 100\nCV 29 = 38\n"},
        BorderPass{"lenz_103", Border::short_to_99, "103\n6",
                   long_pass("103") + "CV 17 = 192\nCV 18 = 103\nCV 29 = 38\n"},
        BorderPass{"lenz_103_already_long", Border::short_to_99, "103\n38",
                   long_pass("103") + "CV 17 = 192\nCV 18 = 103\n"},
        BorderPass{"all_long_1", Border::all_long, "1\n6",
                   long_pass("1") + "CV 17 = 192\nCV 18 = 1\nCV 29 = 38\n"},
        BorderPass{"all_long_5", Border::all_long, "5\n38",
                   long_pass("5") + "CV 17 = 192\nCV 18 = 5\n"},
        BorderPass{"all_long_1000", Border::all_long, "1000\n6",
                   long_pass("1000") + "CV 17 = 195\nCV 18 = 232\nCV 29 = 38\n"},
        // Nothing else moves: no address below 1, none above 10239.
        BorderPass{"all_long_0", Border::all_long, "0", address_prompt + below_one},
        BorderPass{"lenz_above_range", Border::short_to_99, "10240", address_prompt + above_range}),
    case_name);

}  // namespace
