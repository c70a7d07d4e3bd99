#include "web/typed_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"
#include "dialogue/prompts.hpp"
#include "session.hpp"

namespace {

struct WaitCase {
  std::string name;
  std::string typed;
  AnswerKind kind;
  std::string shown_ends_with;
};

class TypedInputWaits : public testing::TestWithParam<WaitCase> {};

// The page shows the output up to the first unanswered question and offers
// the digit keypad exactly where every accepted answer is digits.
TEST_P(TypedInputWaits, AtTheFirstUnansweredQuestion) {
  const TypedRun run = run_typed(GetParam().typed, state_of(Border::none));
  ASSERT_TRUE(run.waited_at.has_value());
  EXPECT_EQ(run.waited_for, GetParam().kind);
  // The rest is what the same input ending there writes as it winds down.
  EXPECT_EQ(run.output, run_session(GetParam().typed, Border::none).output);
  const std::string shown = run.output.substr(0, *run.waited_at);
  EXPECT_TRUE(shown.ends_with(GetParam().shown_ends_with)) << shown;
}

constexpr auto digits = AnswerKind::digits;
constexpr auto text = AnswerKind::text;
// The answer's line end follows the question only once it is answered.
const std::string asked_to_continue = "\nWeitere Programmierung? j/n\n";

INSTANTIATE_TEST_SUITE_P(
    Questions, TypedInputWaits,
    testing::Values(WaitCase{"menu", "", digits, menu},
                    WaitCase{"address", "1\n", digits, "von 1 bis 10239 eingeben: "},
                    WaitCase{"programming_cv29", "1\n1000\n", digits,
                             "1000 ist eine lange Adresse.\n" + std::string{cv29_prompt}},
                    WaitCase{"continue_after_programming", "1\n1000\n6\n", text, asked_to_continue},
                    WaitCase{"read_out_cv29", "2\n", digits, "aus und geben ihn ein: "},
                    WaitCase{"cv17", "2 38\n", digits, "CV 17 aus und geben den Wert ein. "},
                    WaitCase{"cv18", "2 38 195\n", digits, "CV 18 aus und geben den Wert ein. "},
                    WaitCase{"cv1", "2 6\n", digits, "CV 1 aus und geben den Wert ein. "},
                    WaitCase{"continue_after_refusal", "1\nabc\n", text, asked_to_continue},
                    WaitCase{"continue_after_other_menu_word", "3\n", text, asked_to_continue},
                    WaitCase{"menu_of_the_next_pass", "3\nj\n", digits, continue_question + menu}),
    case_name);

// The page offers the trial's border as soon as its verdict stands, while
// the run still waits for the way back; its paragraphs flow, and it names
// the page's own choice.
TEST(TypedInput, ATrialNamesItsBorderOnceTheVerdictStands) {
  const TypedRun run = run_typed("n\nn\nj\n", state_of(Border::none), Dialogue::trial);
  ASSERT_TRUE(run.waited_at.has_value());
  EXPECT_EQ(run.found, &state_of(Border::short_to_99));
  const std::string shown = run.output.substr(0, *run.waited_at);
  EXPECT_TRUE(
      shown.ends_with("Uebernehmen Sie das Ergebnis am Ende mit der Schaltflaeche unten.\n"
                      "\nHaben Sie alles gelesen? j/n\n"))
      << shown;
  EXPECT_EQ(shown.find("--kurz-bis"), std::string::npos) << shown;
}

TEST(TypedInput, AFinishedRunWaitsForNothing) {
  const TypedRun run = run_typed("1 1000 6 n\n", state_of(Border::none));
  EXPECT_FALSE(run.waited_at.has_value());
  EXPECT_EQ(run.output, run_session("1 1000 6 n\n", Border::none).output);
}

}  // namespace
