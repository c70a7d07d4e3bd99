#include "terminal/command_line.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "case_name.hpp"

namespace {

struct ArgumentsCase {
  std::string name;
  std::vector<const char*> arguments;
  std::optional<int> status;  // none: the dialogue runs
  std::string out_starts;
  std::string err;
  Border border = Border::none;
  Dialogue dialogue = Dialogue::passes;
};

class CommandLine : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLine, AnswersOptionsAndNamesWhatItDoesNotUse) {
  std::string out;
  std::string err;
  const Options options = answer_options(GetParam().arguments, string_sink(out), string_sink(err));
  EXPECT_EQ(options.status, GetParam().status);
  // A run the options answered has no use for a border.
  if (!options.status) {
    EXPECT_EQ(options.state.get().border, GetParam().border);
    EXPECT_EQ(options.dialogue, GetParam().dialogue);
  }
  EXPECT_EQ(out.substr(0, GetParam().out_starts.size()), GetParam().out_starts);
  EXPECT_EQ(out.empty(), GetParam().out_starts.empty());
  EXPECT_EQ(err, GetParam().err);
}

const std::string version = "lange-Adressen " + std::string{program_version} + "\nLizenz: MIT\n";
const std::string usage =
    "Aufruf: lange-Adressen [--kurz-bis=N | --ausprobieren] [--help | --version]\n";
const std::string wrong_border =
    "lange-Adressen: --kurz-bis braucht einen der Werte 127, 99 oder 0.\n";
std::string unused(const std::string& argument) {
  return "lange-Adressen: Das Argument \"" + argument +
         "\" wird nicht verwendet; --help zeigt die Optionen.\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(
        ArgumentsCase{"none", {}, std::nullopt, "", ""},
        ArgumentsCase{"version", {"--version"}, 0, version, ""},
        ArgumentsCase{"help", {"--help"}, 0, usage, ""},
        ArgumentsCase{"short_help", {"-h"}, 0, usage, ""},
        ArgumentsCase{"windows_help", {"/?"}, 0, usage, ""},
        ArgumentsCase{"first_option_wins", {"--version", "--help"}, 0, version, ""},
        ArgumentsCase{"typo", {"--bogus"}, std::nullopt, "", unused("--bogus")},
        ArgumentsCase{
            "each_unused_argument", {"x", ""}, std::nullopt, "", unused("x") + unused("")},
        ArgumentsCase{"unused_then_option", {"-v", "--version"}, 0, version, unused("-v")},
        ArgumentsCase{"no_control_characters", {"\x1b[2J\n"}, std::nullopt, "", unused("?[2J?")},
        // The boundary either side: blank and tilde stay, US and DEL do not.
        ArgumentsCase{"printable_boundary", {" ~\x1f\x7f"}, std::nullopt, "", unused(" ~??")},
        // Options are whole words, as typed.
        ArgumentsCase{"case_matters", {"--HELP"}, std::nullopt, "", unused("--HELP")}),
    case_name);

ArgumentsCase border(std::string name, std::vector<const char*> arguments, Border value) {
  return {std::move(name), std::move(arguments), std::nullopt, "", "", value};
}

// The run ends before any dialogue: a border it cannot name names wrong values.
ArgumentsCase refused(std::string name, std::vector<const char*> arguments) {
  return {std::move(name), std::move(arguments), 2, "", wrong_border};
}

INSTANTIATE_TEST_SUITE_P(
    Border, CommandLine,
    testing::Values(border("nmra", {"--kurz-bis=127"}, Border::short_to_127),
                    border("lenz", {"--kurz-bis=99"}, Border::short_to_99),
                    border("all_long", {"--kurz-bis=0"}, Border::all_long),
                    border("nmra_apart", {"--kurz-bis", "127"}, Border::short_to_127),
                    border("lenz_apart", {"--kurz-bis", "99"}, Border::short_to_99),
                    border("all_long_apart", {"--kurz-bis", "0"}, Border::all_long),
                    border("same_twice", {"--kurz-bis=99", "--kurz-bis", "99"},
                           Border::short_to_99),
                    ArgumentsCase{"beside_unused",
                                  {"x", "--kurz-bis=0"},
                                  std::nullopt,
                                  "",
                                  unused("x"),
                                  Border::all_long},
                    ArgumentsCase{"then_help", {"--kurz-bis=99", "--help"}, 0, usage, ""},
                    refused("other_value", {"--kurz-bis=100"}),
                    refused("leading_zero", {"--kurz-bis=099"}),
                    refused("sign", {"--kurz-bis=+99"}), refused("empty", {"--kurz-bis="}),
                    refused("blank", {"--kurz-bis= 99"}), refused("missing_last", {"--kurz-bis"}),
                    refused("missing_before_option", {"--kurz-bis", "--help"}),
                    refused("missing_apart", {"--kurz-bis", "=99"}),
                    refused("two_values", {"--kurz-bis=99", "--kurz-bis=0"}),
                    refused("two_values_apart", {"--kurz-bis", "127", "--kurz-bis", "99"}),
                    refused("misspelt", {"--kurzbis=99"}), refused("abbreviated", {"--kurz=99"}),
                    refused("longer", {"--kurz-bis-99"}), refused("one", {"--kurz-bis=1"})),
    case_name);

// The trial finds the border itself: one typed beside it is refused, in
// either order, and one the table does not know is refused as such.
const std::string trial_with_border =
    "lange-Adressen: --ausprobieren findet die Grenze, ohne --kurz-bis.\n";
INSTANTIATE_TEST_SUITE_P(
    Trial, CommandLine,
    testing::Values(
        ArgumentsCase{
            "alone", {"--ausprobieren"}, std::nullopt, "", "", Border::none, Dialogue::trial},
        ArgumentsCase{"then_help", {"--ausprobieren", "--help"}, 0, usage, ""},
        ArgumentsCase{
            "after_border", {"--kurz-bis=99", "--ausprobieren"}, 2, "", trial_with_border},
        ArgumentsCase{
            "before_border", {"--ausprobieren", "--kurz-bis", "127"}, 2, "", trial_with_border},
        refused("wrong_border", {"--ausprobieren", "--kurz-bis=100"}),
        ArgumentsCase{"misspelt", {"--ausprobiern"}, std::nullopt, "", unused("--ausprobiern")}),
    case_name);

// The wrong border's line stands whole in the program; it must list what
// the table takes, or a state added there would be refused with a line
// that does not name it.
TEST(CommandLine, WrongBorderLineNamesEveryBorderOfTheTable) {
  EXPECT_EQ(wrong_border_line,
            "lange-Adressen: --kurz-bis braucht einen der Werte " + border_values(" oder ") + ".");
}

// Every border of the table is taken as typed, in both spellings and twice.
TEST(CommandLine, TakesEveryBorderOfTheTable) {
  for (const BorderState& state : border_states) {
    if (state.border == Border::none) {
      continue;
    }
    const std::string typed{state.typed};
    const std::string joined = "--kurz-bis=" + typed;
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{joined.c_str()},
          {"--kurz-bis", typed.c_str()},
          {joined.c_str(), "--kurz-bis", typed.c_str()}}) {
      SCOPED_TRACE(testing::PrintToString(arguments));
      std::string written;
      const Options options = answer_options(arguments, string_sink(written), string_sink(written));
      EXPECT_EQ(options.status, std::nullopt);
      EXPECT_EQ(&options.state.get(), &state);
      EXPECT_EQ(written, "");
    }
  }
}

TEST(CommandLine, HelpIsPlainAsciiAndNamesBothOptions) {
  std::string text;
  std::string err;
  ASSERT_EQ(answer_options(std::vector<const char*>{"--help"}, string_sink(text), string_sink(err))
                .status,
            0);
  for (const char c : text) {
    EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << static_cast<int>(c);
  }
  EXPECT_NE(text.find("--version"), std::string::npos);
  EXPECT_NE(text.find("--kurz-bis"), std::string::npos);
  // Each label as the page and the menus show it.
  for (const BorderState& state : border_states) {
    EXPECT_NE(text.find(label_of(state)), std::string::npos) << label_of(state);
  }
  EXPECT_NE(text.find("                      99   Lenz, multiMaus ohne z21/Z21, z21/Z21 ab Werk\n"),
            std::string::npos);
  EXPECT_NE(text.find("Exit-Status"), std::string::npos);
  // A terminal of 80 columns shows every line whole.
  for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    EXPECT_LE(end - start, 80U) << text.substr(start, end - start);
  }
}

// The option, and whether the write fails or else the flush.
class UnwritableAnswer : public testing::TestWithParam<std::tuple<const char*, bool>> {};

// stdio may take the text and fail only when it hands it on.
TEST_P(UnwritableAnswer, FailsAndSaysWhy) {
  const auto [option, write_fails] = GetParam();
  const ByteSink out{[write_fails = write_fails](std::string_view) { return !write_fails; },
                     [write_fails = write_fails] { return write_fails; }};
  std::string err;
  EXPECT_EQ(answer_options(std::vector<const char*>{option}, out, string_sink(err)).status, 1);
  EXPECT_EQ(err, "Fehler: Die Ausgabe konnte nicht geschrieben werden.\n");
}

INSTANTIATE_TEST_SUITE_P(Options, UnwritableAnswer,
                         testing::Combine(testing::Values("--version", "--help"), testing::Bool()),
                         [](const auto& test) {
                           return std::string{std::get<0>(test.param)}.substr(2) +
                                  (std::get<1>(test.param) ? "_write" : "_flush");
                         });

}  // namespace
