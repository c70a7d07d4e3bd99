#include "dialogue/trial.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "dialogue/main_loop.hpp"
#include "session.hpp"

namespace {

// The trial played as a user plays it: every value it names is written
// into a simulated decoder, every call is sent as a simulated station sends
// it, and every question is answered from what the two hold. The user reads
// only the output, as a script would.

// What a station's read-out shows.
enum class Reading { true_values, all_255, all_0, cv1_and_cv29_255 };

struct Station {
  std::string name;
  std::int32_t highest_short = 127;  // the highest address it sends as short
  bool per_locomotive = false;       // the address type chosen per locomotive
  bool reads_back = true;
  Reading reading = Reading::true_values;
  bool multimaus = false;
};

// Which of cv1_reactions the decoder's maker has, if any.
enum class Maker { plain, dz121, lenz };

struct DecoderKind {
  std::string name;
  std::int32_t highest_cv1 = 127;  // the highest CV 1 it takes
  bool manual_allows_100 = true;   // what the user answers
  bool long_below_128 = true;      // responds to long addresses below 128
  bool short_100 = true;           // responds to a short 100 it holds
  Maker maker = Maker::plain;
  bool runs = true;  // runs at all
  // The first call fails, as on dirty track or a missing entry.
  bool first_call_fails = false;
  // The user answers n once where the locomotive runs: on the first call
  // that it answers, or on the call of this address; and the next CV 29
  // written after that does not take, as on a bad contact.
  bool false_no_then_lost_cv29 = false;
  std::int32_t false_no_at = 0;
};

struct Start {
  std::string name;
  std::map<std::int32_t, std::int32_t> cvs;
};

const std::vector<Station> stations{
    {"short_to_127", 127},
    {"short_to_99", 99},
    {"all_long", 0},
    {"per_locomotive", 127, true},
    {"no_read_back", 127, false, false},
    {"multimaus", 99, false, false, Reading::true_values, true},
    {"reads_255", 127, false, true, Reading::all_255},
    {"reads_0", 127, false, true, Reading::all_0},
    {"reads_cv1_and_cv29_as_255", 127, false, true, Reading::cv1_and_cv29_255},
};

const std::vector<DecoderKind> decoders{
    {"common"},
    {"cv1_to_99", 99, false},
    {"silent_manual_takes_127", 127, false},
    {"silent_manual_takes_99", 99, false},
    {"no_long_below_128", 127, true, false},
    {"cv1_to_99_no_long_below_128", 99, false, false},
    {"ignores_short_100", 127, true, true, false},
    {"ignores_short_100_and_long_below_128", 127, true, false, false},
    {"dz121", 127, true, true, true, Maker::dz121},
    {"lenz", 99, false, true, true, Maker::lenz},
    {"lenz_takes_127", 127, true, true, true, Maker::lenz},
    {"does_not_run", 127, true, true, true, Maker::plain, false},
    {"first_call_fails", 127, true, true, true, Maker::plain, true, true},
    {"false_no_then_lost_cv29", 127, true, true, true, Maker::plain, true, false, true},
    {"false_no_at_100_then_lost_cv29", 127, true, true, true, Maker::plain, true, false, true, 100},
};

std::map<std::int32_t, std::int32_t> cvs(std::int32_t cv1, std::int32_t cv17, std::int32_t cv18,
                                         std::int32_t cv19, std::int32_t cv29) {
  return {{1, cv1}, {17, cv17}, {18, cv18}, {19, cv19}, {29, cv29}, {55, 10}, {56, 20}, {57, 30}};
}

const std::vector<Start> starts{
    {"short_3", cvs(3, 192, 0, 0, 6)},
    {"short_5", cvs(5, 192, 0, 0, 6)},
    {"long_1000", cvs(3, 195, 232, 0, 38)},
    {"consist", cvs(3, 192, 0, 10, 6)},
    {"consist_reversed", cvs(3, 192, 0, 138, 6)},
    // Only the direction bit: no consist.
    {"cv19_128", cvs(3, 192, 0, 128, 6)},
    // CV 17 as Lenz, Digitrax and Zimo ship it, unused by a short address.
    {"cv17_as_shipped", cvs(3, 0, 0, 0, 6)},
    {"cv29_12", cvs(3, 192, 0, 0, 12)},
    {"cv29_14", cvs(4, 200, 77, 0, 14)},
};

// The number that follows `before` in `text`, where one does.
std::optional<std::int32_t> number_after(const std::string& text, const std::string& before) {
  const std::size_t at = text.find(before);
  if (at == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t from = at + before.size();
  const std::size_t to = text.find_first_not_of("0123456789", from);
  if (to == from) {
    return std::nullopt;
  }
  return std::stoi(text.substr(from, to - from));
}

// A node's text as the trial writes it: a try's with its address.
std::string text_of(const TrialNode& node) {
  return node.kind == TrialKind::attempt ? node.text + std::to_string(node.address) + node.after
                                         : std::string{node.text};
}

// Where a node was reached, its text stands in the output; a verdict
// without one shows what it says of the border, and no other verdict of
// that border shows its text.
std::string border_sentence(const TrialNode& node) {
  const BorderState& state = state_of(node.border);
  if (state.border == Border::none) {
    return "Ergebnis: Ihre Zentrale braucht keine Grenze.\n";
  }
  if (state.highest_short == 0) {
    return "Ergebnis: Ihre Zentrale sendet alle Adressen lang.\n";
  }
  return "Ergebnis: Ihre Zentrale sendet die Adressen 1 bis " +
         std::to_string(state.highest_short) + " kurz und die Adressen ab " +
         std::to_string(state.highest_short + 1) + " lang.\n";
}

bool reached(const TrialNode& node, const std::string& output) {
  if (node.kind == TrialKind::check) {
    return output.find(text_of(node_of(node.yes))) != std::string::npos ||
           output.find(text_of(node_of(node.no))) != std::string::npos;
  }
  if (*node.text != '\0') {
    // A verdict that names a border says it, whatever else it says.
    return output.find(text_of(node)) != std::string::npos &&
           (!node.names_border || output.find(border_sentence(node)) != std::string::npos);
  }
  return output.find(border_sentence(node)) != std::string::npos &&
         std::none_of(trial_table.begin(), trial_table.end(), [&](const TrialNode& other) {
           return other.kind == TrialKind::verdict && other.border == node.border &&
                  *other.text != '\0' && output.find(other.text) != std::string::npos;
         });
}

// The verdict a run reached, by its step's name in this file's table.
const std::map<TrialStep, std::string> verdict_names{
    {TrialStep::no_border_needed, "none"},
    {TrialStep::multimaus_99, "99 (multiMaus)"},
    {TrialStep::no_read_back, "no read-out"},
    {TrialStep::failed_read, "failed read-out"},
    {TrialStep::not_taken, "a value not taken"},
    {TrialStep::border_0, "0"},
    {TrialStep::border_0_from_128, "0 (from 128)"},
    {TrialStep::not_the_border, "runs on nothing"},
    {TrialStep::border_127, "127"},
    {TrialStep::border_99, "99"},
    {TrialStep::other_decoder, "other decoder"},
    {TrialStep::other_decoder_after_short, "other decoder after the short 100"},
};

std::string verdict_of(const std::string& output) {
  std::string found;
  for (const auto& [step, name] : verdict_names) {
    if (reached(node_of(step), output)) {
      found += (found.empty() ? "" : " + ") + name;
    }
  }
  return found.empty() ? "no verdict" : found;
}

class Player {
 public:
  Player(const Station& station, const DecoderKind& decoder, const Start& start)
      : station_(station), decoder_(decoder), cvs_(start.cvs), noted_(start.cvs) {}

  std::string play(FrontEnd front_end = FrontEnd::terminal) {
    std::string output;
    Console console{{[this](std::span<char> block) { return answer(block); }}, string_sink(output)};
    output_ = &output;
    run_main_loop(
        console, [](std::chrono::milliseconds) {}, state_of(Border::none), Dialogue::trial,
        front_end);
    take_values();
    // The way back leaves every CV as noted.
    EXPECT_EQ(cvs_, noted_) << output;
    return output;
  }

 private:
  // Each line that names a value is written as it stands; no other line may
  // look like one. What the program wrote since the last answer asks the next.
  void take_values() {
    news_ = output_->substr(read_up_to_);
    read_up_to_ = output_->size();
    std::size_t at = 0;
    for (std::size_t end = 0; (end = news_.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = news_.substr(at, end - at);
      const auto cv = line.starts_with("CV ") ? number_after(line, "CV ") : std::nullopt;
      const auto value =
          cv ? number_after(line, "CV " + std::to_string(*cv) + " = ") : std::nullopt;
      if (value && line == "CV " + std::to_string(*cv) + " = " + std::to_string(*value)) {
        write(*cv, *value);
      } else {
        EXPECT_EQ(line.find(" = "), std::string::npos) << line;
      }
    }
  }

  // A decoder holds what it takes; what its maker's decoders do when CV 1
  // is written is cv1_reactions'.
  void write(std::int32_t cv, std::int32_t value) {
    // Only values a decoder holds are named: a CV 17 outside the long
    // addresses' only where it is written back beside a short address.
    const bool restored_cv17 = value == noted_.at(17) && (noted_.at(29) & 32) == 0;
    EXPECT_TRUE(value >= 0 && value <= 255 && (cv != 1 || value >= 1) &&
                (cv != 17 || (value >= 192 && value <= 231) || restored_cv17))
        << "CV " << cv << " = " << value;
    if (cv == 29 && lose_next_cv29_) {
      lose_next_cv29_ = false;
      return;
    }
    if (cv != 1) {
      cvs_[cv] = value;
      return;
    }
    // No value above 99 where the manual does not allow it.
    EXPECT_TRUE(value <= 99 || decoder_.manual_allows_100) << "CV 1 = " << value;
    if (value < 1 || value > decoder_.highest_cv1) {
      return;
    }
    cvs_[1] = value;
    if (decoder_.maker == Maker::plain) {
      return;
    }
    const CvOneReaction& reaction = cv1_reactions[decoder_.maker == Maker::dz121 ? 0 : 1];
    for (const std::int16_t reset : reaction.resets) {
      if (reset == 29 && reaction.clears_only_bit_5) {
        cvs_[29] &= ~32;
      } else if (reset != 0) {
        cvs_[reset] = reset == 55 ? 80 : 0;
      }
    }
  }

  // Whether the locomotive runs when the station sends `address`. It runs
  // only on its own address, outside a consist, and with CV 29 as noted but
  // for bit 5: a decoder that lost its speed steps does not run right.
  [[nodiscard]] bool runs(std::int32_t address) {
    const std::int32_t cv29 = cvs_.at(29);
    const bool first = calls_++ == 0;
    if (!decoder_.runs || (first && decoder_.first_call_fails) ||
        (cv29 & ~32) != (noted_.at(29) & ~32)) {
      return false;
    }
    if (cvs_.at(19) % 128 != 0) {
      return address == cvs_.at(19) % 128;
    }
    if (address <= station_.highest_short) {
      return (cv29 & 32) == 0 && cvs_.at(1) == address && (address < 100 || decoder_.short_100);
    }
    const std::int32_t cv17 = cvs_.at(17);
    return (cv29 & 32) != 0 && cv17 >= 192 && cv17 <= 231 &&
           (cv17 - 192) * 256 + cvs_.at(18) == address &&
           (address >= 128 || decoder_.long_below_128);
  }

  // What the user answers at a call: whether it ran, but once n where it
  // did, with the next CV 29 lost after it.
  [[nodiscard]] bool says_it_runs(std::int32_t address) {
    const bool ran = runs(address);
    if (ran && decoder_.false_no_then_lost_cv29 && !lied_ &&
        (decoder_.false_no_at == 0 || decoder_.false_no_at == address)) {
      lied_ = true;
      lose_next_cv29_ = true;
      return false;
    }
    return ran;
  }

  [[nodiscard]] std::string read(std::int32_t cv) const {
    switch (station_.reading) {
      case Reading::all_255:
        return "255";
      case Reading::all_0:
        return "0";
      case Reading::cv1_and_cv29_255:
        if (cv == 1 || cv == 29) {
          return "255";
        }
        break;
      case Reading::true_values:
        break;
    }
    return std::to_string(cvs_.at(cv));
  }

  [[nodiscard]] std::string reply() {
    // A prompt for a value stands on the last line, without a line end.
    const std::string prompt = news_.substr(news_.rfind('\n') + 1);
    if (const auto cv = number_after(prompt, "Lesen Sie CV ");
        cv && prompt.ends_with("Sie den Wert ein: ")) {
      return read(*cv);
    }
    EXPECT_TRUE(news_.ends_with("j/n\n")) << "no question: " << news_;
    const auto yes_no = [](bool yes) { return std::string{yes ? "j" : "n"}; };
    for (const char* own : {"ihre eigene Adresse ", "die Adresse ihrer Traktion, "}) {
      if (const auto address = number_after(news_, own)) {
        return yes_no(runs(*address));
      }
    }
    if (const auto address = number_after(news_, "die Adresse ")) {
      return yes_no(says_it_runs(*address));
    }
    const std::vector<std::pair<std::string, bool>> questions{
        {"fuer jede Lok waehlen", station_.per_locomotive},
        {"Programmiergleis CVs aus", station_.reads_back},
        {"eine multiMaus", station_.multimaus},
        {"DZ121", decoder_.maker == Maker::dz121},
        {"erledigt", true},
        {"alles gelesen", true},
        {"ueber 99", decoder_.manual_allows_100},
    };
    for (const auto& [words, yes] : questions) {
      if (news_.find(words) != std::string::npos) {
        return yes_no(yes);
      }
    }
    ADD_FAILURE() << "a question the user cannot answer: " << news_;
    return "";
  }

  std::ptrdiff_t answer(std::span<char> block) {
    take_values();
    // A trial that asks without end fails here rather than hanging.
    if (++answers_ > 40) {
      ADD_FAILURE() << "more than 40 answers";
      return 0;
    }
    const std::string line = reply() + "\n";
    std::copy(line.begin(), line.end(), block.begin());
    return static_cast<std::ptrdiff_t>(line.size());
  }

  const Station& station_;
  const DecoderKind& decoder_;
  std::map<std::int32_t, std::int32_t> cvs_;
  const std::map<std::int32_t, std::int32_t> noted_;
  std::string* output_ = nullptr;
  std::size_t read_up_to_ = 0;
  std::string news_;
  int answers_ = 0;
  int calls_ = 0;
  bool lied_ = false;
  bool lose_next_cv29_ = false;
};

// The verdict of every station with every decoder, from every start: the
// decoder's entry, or the station's "*" where it has no other.
const std::map<std::string, std::map<std::string, std::string>> expected_verdicts{
    {"short_to_127",
     {{"common", "127"},
      {"cv1_to_99", "other decoder"},
      {"silent_manual_takes_127", "other decoder"},
      {"silent_manual_takes_99", "other decoder"},
      {"no_long_below_128", "127"},
      {"cv1_to_99_no_long_below_128", "other decoder"},
      {"ignores_short_100", "other decoder after the short 100"},
      {"ignores_short_100_and_long_below_128", "other decoder after the short 100"},
      {"dz121", "127"},
      {"lenz", "other decoder"},
      {"lenz_takes_127", "127"},
      {"does_not_run", "runs on nothing"},
      {"first_call_fails", "127"},
      {"false_no_then_lost_cv29", "a value not taken"},
      {"false_no_at_100_then_lost_cv29", "a value not taken"}}},
    {"short_to_99",
     {{"*", "99"},
      {"no_long_below_128", "other decoder after the short 100"},
      {"cv1_to_99_no_long_below_128", "other decoder"},
      {"ignores_short_100_and_long_below_128", "other decoder after the short 100"},
      {"does_not_run", "runs on nothing"},
      {"false_no_then_lost_cv29", "a value not taken"},
      {"false_no_at_100_then_lost_cv29", "other decoder after the short 100"}}},
    {"all_long",
     {{"*", "0"},
      {"no_long_below_128", "0 (from 128)"},
      {"cv1_to_99_no_long_below_128", "0 (from 128)"},
      {"ignores_short_100_and_long_below_128", "0 (from 128)"},
      {"does_not_run", "runs on nothing"},
      {"false_no_then_lost_cv29", "a value not taken"}}},
    {"per_locomotive", {{"*", "none"}}},
    {"no_read_back", {{"*", "no read-out"}}},
    {"multimaus", {{"*", "99 (multiMaus)"}}},
    {"reads_255", {{"*", "failed read-out"}}},
    {"reads_0", {{"*", "failed read-out"}}},
    {"reads_cv1_and_cv29_as_255", {{"*", "failed read-out"}}},
};

std::string expected_verdict(const Station& station, const DecoderKind& decoder) {
  const auto& row = expected_verdicts.at(station.name);
  const auto cell = row.find(decoder.name);
  return cell != row.end() ? cell->second : row.at("*");
}

// The verdicts that come before any value is named.
const std::set<std::string> nothing_written{"none", "99 (multiMaus)", "no read-out",
                                            "failed read-out"};

void PrintTo(const Station& station, std::ostream* os) { *os << station.name; }

class TrialAtStation : public testing::TestWithParam<Station> {};

// Each run reaches its verdict, and every play also checks what is written
// and the way back; where the verdict comes before anything is written,
// nothing is, and the user is not asked whether all is done.
TEST_P(TrialAtStation, ReachesTheVerdictOfEachDecoderFromEachStart) {
  const Station& station = GetParam();
  for (const DecoderKind& decoder : decoders) {
    for (const Start& start : starts) {
      SCOPED_TRACE(decoder.name + " from " + start.name);
      const std::string output = Player{station, decoder, start}.play();
      const std::string verdict = expected_verdict(station, decoder);
      EXPECT_EQ(verdict_of(output), verdict) << output;
      // Only a verdict with a border (a number, or none needed) names one.
      const bool names_border = verdict == "none" || (verdict[0] >= '0' && verdict[0] <= '9');
      EXPECT_EQ(output.find("\nErgebnis: ") != std::string::npos, names_border) << output;
      const bool written = output.find(" = ") != std::string::npos;
      EXPECT_EQ(written, !nothing_written.contains(verdict)) << output;
      EXPECT_EQ(output.find("Alles erledigt") != std::string::npos, written) << output;
      // The call at the end is of the address the noted values hold: a
      // consist's, where CV 19 holds one.
      if (written) {
        const auto& cv = start.cvs;
        const std::int32_t own = cv.at(19) % 128 != 0    ? cv.at(19) % 128
                                 : (cv.at(29) & 32) != 0 ? (cv.at(17) - 192) * 256 + cv.at(18)
                                                         : cv.at(1);
        const std::string number = std::to_string(own);
        EXPECT_TRUE(
            output.find("ihre eigene Adresse " + number + " auf") != std::string::npos ||
            output.find("die Adresse ihrer Traktion, " + number + ", auf") != std::string::npos ||
            output.find("Die Lok hat wieder ihre Adresse " + number + ".") != std::string::npos)
            << output;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stations, TrialAtStation, testing::ValuesIn(stations), case_name);

// Some case reaches every node.
TEST(Trial, EveryNodeIsReached) {
  std::set<TrialStep> reached_steps;
  for (const Station& station : stations) {
    for (const DecoderKind& decoder : decoders) {
      for (const Start& start : starts) {
        const std::string output = Player{station, decoder, start}.play();
        for (const TrialNode& node : trial_table) {
          if (reached(node, output)) {
            reached_steps.insert(node.step);
          }
        }
      }
    }
  }
  for (const TrialNode& node : trial_table) {
    EXPECT_TRUE(reached_steps.contains(node.step)) << static_cast<int>(node.step);
  }
}

TEST(Trial, NoNodeTextHoldsAnother) {
  for (const TrialNode& node : trial_table) {
    for (const TrialNode& other : trial_table) {
      EXPECT_TRUE(&node == &other || *other.text == '\0' ||
                  text_of(node).find(text_of(other)) == std::string::npos)
          << text_of(node);
    }
  }
}

std::string trial_session(std::string_view input, FrontEnd front_end = FrontEnd::terminal) {
  std::string output;
  Console console{string_source(input), string_sink(output)};
  run_main_loop(
      console, [](std::chrono::milliseconds) {}, state_of(Border::none), Dialogue::trial,
      front_end);
  return output;
}

const std::string intro =
    "Grenze ausprobieren: Dieser Versuch findet heraus, ob Ihre Zentrale die Adressen 100 bis 127 "
    "kurz oder lang sendet. Sie brauchen eine Lok, deren Decoder Sie auf dem Programmiergleis "
    "auslesen und beschreiben koennen. Auf dem Hauptgleis darf, solange es Strom hat, keine "
    "andere Lok mit der Adresse 3, 100 oder 1000 stehen. Legen Sie an der Zentrale fuer jede "
    "Probeadresse einen eigenen Lokeintrag an.\n";
const std::string per_locomotive =
    "Koennen Sie an Ihrer Zentrale fuer jede Lok waehlen, ob sie deren Adresse kurz oder lang "
    "sendet, auch fuer die Adressen 1 bis 127? j/n\n";
const std::string reads_back =
    "\nDie multiMaus an den Verstaerkern 10761 und 10764 liest keine CVs aus; sie zeigt nur "
    "fiktive Vorschlagswerte.\n"
    "Liest Ihre Zentrale oder Ihr Programmiergeraet auf dem Programmiergleis CVs aus? j/n\n";
const std::string asked_per_locomotive =
    "\nBei NCE (eine fuehrende 0 macht eine Adresse lang) und bei der Central Station 2 waehlen "
    "Sie das je Lok; die z21-App und die multiMaus fragen beim Anlegen einer Lok nur nach der "
    "Adresse. Im Zweifel antworten Sie n.\n" +
    per_locomotive;

TEST(Trial, AStationThatChoosesPerLocomotiveNeedsNoBorder) {
  EXPECT_EQ(trial_session("j\nj\n"),
            greeting + intro + asked_per_locomotive +
                "\nErgebnis: Ihre Zentrale braucht keine Grenze.\n"
                "Legen Sie jede Lok mit der Adressart an, die lange-Adressen beim Programmieren "
                "ihrer Adresse nennt.\n"
                "Starten Sie lange-Adressen kuenftig ohne --kurz-bis.\n"
                "\nHaben Sie alles gelesen? j/n\n" +
                closing());
}

// A multiMaus without a read-out gets its manual's border, and nothing is
// written.
TEST(Trial, AMultiMausWithoutReadOutHasItsManualsBorder) {
  EXPECT_EQ(trial_session("n\nn\nj\nj\n"),
            greeting + intro + asked_per_locomotive + reads_back +
                "\nIst Ihre Zentrale eine multiMaus an einem Verstaerker 10761 oder 10764, ohne "
                "z21 oder Z21? j/n\n"
                "\nErgebnis: Ihre Zentrale sendet die Adressen 1 bis 99 kurz und die Adressen ab "
                "100 lang.\n"
                "So gilt es fuer die multiMaus; ohne Auslesen ist kein Versuch moeglich.\n"
                "Starten Sie lange-Adressen kuenftig mit --kurz-bis=99. Oder waehlen Sie im Menue "
                "(unter Windows im Startmenue) den Eintrag \"lange-Adressen (kurz bis 99)\".\n"
                "\nHaben Sie alles gelesen? j/n\n" +
                closing());
}

// Each front end names its own way to the border: the page none of the
// command line's or a menu's.
TEST(Trial, EachFrontEndNamesItsWayToTheBorder) {
  const std::string multimaus = "n\nn\nj\nj\n";
  EXPECT_NE(trial_session(multimaus, FrontEnd::terminal)
                .find("Starten Sie lange-Adressen kuenftig mit --kurz-bis=99. Oder waehlen Sie im "
                      "Menue (unter Windows im Startmenue) den Eintrag \"lange-Adressen (kurz "
                      "bis 99)\".\n"),
            std::string::npos);
  const std::string page = trial_session(multimaus, FrontEnd::page);
  EXPECT_NE(page.find("ohne Auslesen ist kein Versuch moeglich.\n"
                      "Uebernehmen Sie das Ergebnis am Ende mit der Schaltflaeche unten.\n"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("--"), std::string::npos) << page;
  EXPECT_EQ(page.find("Menue"), std::string::npos) << page;
}

const std::string note_values =
    "\nLesen Sie auf dem Programmiergleis diese CVs aus, und notieren Sie jeden Wert auch auf "
    "Papier: Mit ihnen stellen Sie die Lok am Ende wieder her.\n";

// A reading is one to three digits up to 255, typed alone; anything else is
// refused under its own question, which is asked again at once. Only j and
// n answer a question. CRLF reads as LF.
TEST(Trial, AsksAgainForWhatIsNoAnswer) {
  const std::string output = trial_session("ja\nn\nj\n3abc\n0x03\n256\n-1\n0003\n192\n");
  const std::string again = "Bitte j oder n eingeben.\n";
  EXPECT_NE(output.find(per_locomotive + again + per_locomotive + reads_back), std::string::npos)
      << output;
  const std::string cv17 = "Lesen Sie CV 17 aus und geben Sie den Wert ein: ";
  const std::string refused = "Bitte den Wert als ganze Zahl von 0 bis 255 eingeben.\n";
  EXPECT_NE(
      output.find(note_values + cv17 + refused + cv17 + refused + cv17 + refused + cv17 + refused +
                  cv17 + refused + cv17 + "Lesen Sie CV 18 aus und geben Sie den Wert ein: "),
      std::string::npos)
      << output;
  EXPECT_EQ(trial_session("ja\r\nn\r\nj\r\n3abc\r\n0x03\r\n256\r\n-1\r\n0003\r\n192\r\n"), output);
}

const std::string short_3 =
    "\nProbe mit der kurzen Adresse 3; nur eine Zentrale ohne kurze Adressen sendet sie lang.\n"
    "Schreiben Sie auf dem Programmiergleis diese Werte:\n"
    "CV 1 = 3\n"
    "CV 29 = 6\n"
    "Lesen Sie CV 29 zur Kontrolle aus und geben Sie den Wert ein: ";
const std::string way_back =
    "\nDer Weg zurueck zu Ihren notierten Werten:\n"
    "Schreiben Sie auf dem Programmiergleis diese Werte:\n"
    "CV 17 = 192\n"
    "CV 18 = 5\n"
    "CV 1 = 3\n"
    "CV 19 = 0\n"
    "CV 29 = 38\n"
    "Loeschen Sie an der Zentrale die Lokeintraege des Versuchs.\n"
    "Alles erledigt? j/n\n";
const std::string read_back_29 = "Lesen Sie CV 29 zur Kontrolle aus und geben Sie den Wert ein: ";
// A long 5 read off, then the short 3 written.
const std::string long_5 = "n\nj\n192\n5\n3\n0\n38\nn\n";

// A consist is dissolved on the programming track before the first try,
// and made again on the way back.
TEST(Trial, DissolvesAConsistAndMakesItAgain) {
  const std::string output = trial_session("n\nj\n192\n0\n3\n10\n6\nn\n");
  EXPECT_NE(output.find("Ist der Decoder ein Digitrax DZ121? j/n\n"
                        "\nDie Lok ist in einer Traktion (CV 19) und faehrt so nicht auf ihrer "
                        "eigenen Adresse. Loesen Sie die Traktion auf, auch an der Zentrale.\n"
                        "Schreiben Sie auf dem Programmiergleis diese Werte:\n"
                        "CV 19 = 0\n"
                        "\nProbe mit der kurzen Adresse 3"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("CV 19 = 10\nCV 29 = 6\n"
                        "Loeschen Sie an der Zentrale die Lokeintraege des Versuchs.\n"
                        "Legen Sie die Traktion an der Zentrale wieder an.\n"),
            std::string::npos)
      << output;
}

// Ended input ends the trial where it is; once a value was named to write,
// with the way back to the noted ones.
TEST(Trial, EndedInputEndsWithTheWayBack) {
  EXPECT_TRUE(trial_session("").ends_with(asked_per_locomotive + closing()));
  EXPECT_TRUE(trial_session(long_5).ends_with(short_3 + way_back + closing()))
      << trial_session(long_5);
}

// A CV 29 that did not take ends the try and the trial without a border,
// whatever was answered before.
TEST(Trial, AWriteThatDidNotTakeEndsTheTry) {
  EXPECT_TRUE(
      trial_session(long_5 + "38\nj\n38\nj\n")
          .ends_with(short_3 +
                     "Der Decoder nahm den Wert nicht an.\n"
                     "\nKein Ergebnis: Der Decoder nahm einen Wert nicht an. Pruefen Sie den "
                     "Kontakt auf dem Programmiergleis, und beginnen Sie neu.\n" +
                     way_back + read_back_29 +
                     "\nStellen Sie die Lok auf das Hauptgleis, und rufen Sie an der "
                     "Zentrale ihre eigene Adresse 5 auf: Faehrt die Lok? j/n\n" +
                     closing()));
}

// The way back ends in CV 29 read back and a call of the locomotive's own
// address; where either fails, the way back is named again, with what to
// read back where it does not run; a second failed call ends the trial with
// what to look at.
TEST(Trial, TheWayBackEndsInACallOfTheOwnAddress) {
  const std::string check =
      "\nStellen Sie die Lok auf das Hauptgleis, und rufen Sie an der Zentrale ihre eigene "
      "Adresse 5 auf: Faehrt die Lok? j/n\n";
  const std::string output = trial_session(long_5 + "38\nj\n38\nn\nj\n6\nj\n38\nn\n");
  EXPECT_TRUE(output.ends_with(
      way_back + read_back_29 + check +
      "Lesen Sie jeden CV des Wegs zurueck aus, und schreiben Sie jeden noch einmal, der "
      "abweicht.\n" +
      way_back + read_back_29 + "Der Decoder nahm den Wert nicht an.\n" + way_back + read_back_29 +
      check +
      "Die Lok faehrt nicht auf ihrer Adresse: Pruefen Sie Lok, Hauptgleis und Lokeintrag; der "
      "Weg zurueck steht oben.\n" +
      closing()))
      << output;
}

// Only the page lets paragraphs flow; a terminal's console wraps them.
TEST(Trial, ParagraphsCarryNoLineEnds) {
  EXPECT_TRUE(trial_session("", FrontEnd::page).starts_with(greeting + intro));
}

// Where the border found cannot reach the locomotive's own address, the
// trial says so in place of a call that must fail.
TEST(Trial, SaysWhereTheBorderCannotReachTheOwnAddress) {
  EXPECT_TRUE(
      trial_session("n\nj\n192\n0\n3\n0\n6\nn\nn\n38\nj\nj\n6\n")
          .ends_with("Alles erledigt? j/n\n" + read_back_29 +
                     "\nDie Lok hat wieder ihre Adresse 3. Mit dieser Grenze erreicht Ihre "
                     "Zentrale die Lok so nicht; programmieren Sie sie als lange Adresse.\n" +
                     closing()));
}

// A DZ121 sets CV 29 to 0 when CV 1 is written: CV 29 follows CV 1 on it
// though it does not change, and is read back.
TEST(Trial, CV29FollowsCv1OnADz121) {
  EXPECT_NE(trial_session("n\nj\n192\n0\n3\n0\n6\nj\n80\n30\n0\n")
                .find("Probe mit der kurzen Adresse 3; nur eine Zentrale ohne kurze Adressen "
                      "sendet sie lang.\nSchreiben Sie auf dem Programmiergleis diese Werte:\n"
                      "CV 1 = 3\nCV 29 = 6\n" +
                      read_back_29),
            std::string::npos);
}

// The decoders' data holds together: whatever a CV 1 write resets is noted
// and written back after CV 1, CV 29 last; a DZ121's own CVs only for it.
TEST(Trial, TheWayBackUndoesWhatACv1WriteResets) {
  const auto at = [](std::int16_t cv) {
    return std::find_if(noted_cvs.begin(), noted_cvs.end(),
                        [cv](const NotedCv& noted) { return noted.cv == cv; }) -
           noted_cvs.begin();
  };
  for (const CvOneReaction& reaction : cv1_reactions) {
    for (const std::int16_t cv : reaction.resets) {
      if (cv != 0) {
        EXPECT_GT(at(cv), at(1)) << reaction.decoder << " CV " << cv;
        EXPECT_LT(at(cv), static_cast<std::ptrdiff_t>(noted_cvs.size())) << cv;
      }
    }
  }
  EXPECT_EQ(noted_cvs.back().cv, 29);
}

}  // namespace
