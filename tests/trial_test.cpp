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

struct Station {
  std::string name;
  std::int32_t highest_short = 127;  // the highest address it sends as short
  bool per_locomotive = false;       // the address type chosen per locomotive
  bool reads_back = true;
  bool read_fails = false;  // every CV reads 255
};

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
    {"no_read_back", 99, false, false},
    {"read_fails", 127, false, true, true},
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

struct Played {
  std::string output;
  std::optional<std::int32_t> named_border;  // --kurz-bis=N in the verdict
  bool without_border = false;               // "ohne Grenze" in the verdict
};

class Player {
 public:
  Player(const Station& station, const DecoderKind& decoder, const Start& start)
      : station_(station), decoder_(decoder), cvs_(start.cvs), noted_(start.cvs) {}

  Played play() {
    Played played;
    Console console{{[this](std::span<char> block) { return answer(block); }},
                    string_sink(played.output)};
    output_ = &played.output;
    run_main_loop(
        console, [](std::chrono::milliseconds) {}, state_of(Border::none), Dialogue::trial);
    take_values();
    const std::size_t verdict = played.output.rfind("Ergebnis: ");
    if (verdict != std::string::npos) {
      const std::string after = played.output.substr(verdict);
      played.named_border = number_after(after, "--kurz-bis=");
      played.without_border = after.find("ohne Grenze") != std::string::npos;
    }
    // The way back leaves every CV as noted.
    EXPECT_EQ(cvs_, noted_) << played.output;
    return played;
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

  void write(std::int32_t cv, std::int32_t value) {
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
    if (decoder_.maker == Maker::dz121) {
      cvs_[19] = 0;
      cvs_[29] = 0;
      cvs_[55] = 80;
      cvs_[56] = 30;
      cvs_[57] = 0;
    } else if (decoder_.maker == Maker::lenz) {
      cvs_[29] &= ~32;
      cvs_[19] = 0;
    }
  }

  // Whether the locomotive runs when the station sends `address`. It runs
  // only on its own address, outside a consist, and with CV 29 as noted but
  // for bit 5: a decoder that lost its speed steps does not run right.
  [[nodiscard]] bool runs(std::int32_t address) {
    const std::int32_t cv29 = cvs_.at(29);
    const bool first = calls_++ == 0;
    if (!decoder_.runs || (first && decoder_.first_call_fails) || cvs_.at(19) % 128 != 0 ||
        (cv29 & ~32) != (noted_.at(29) & ~32)) {
      return false;
    }
    if (address <= station_.highest_short) {
      return (cv29 & 32) == 0 && cvs_.at(1) == address && (address < 100 || decoder_.short_100);
    }
    const std::int32_t cv17 = cvs_.at(17);
    return (cv29 & 32) != 0 && cv17 >= 192 && cv17 <= 231 &&
           (cv17 - 192) * 256 + cvs_.at(18) == address &&
           (address >= 128 || decoder_.long_below_128);
  }

  [[nodiscard]] std::string reply() {
    // A prompt for a value stands on the last line, without a line end.
    const std::string prompt = news_.substr(news_.rfind('\n') + 1);
    if (const auto cv = number_after(prompt, "CV "); cv && prompt.ends_with(" Wert ein. ")) {
      return station_.read_fails ? "255" : std::to_string(cvs_.at(*cv));
    }
    EXPECT_TRUE(news_.ends_with("j/n\n")) << "no question: " << news_;
    const auto yes_no = [](bool yes) { return std::string{yes ? "j" : "n"}; };
    // A call's question ends its output and names the address to call.
    const std::string question = news_.substr(news_.rfind('\n', news_.size() - 2) + 1);
    if (const auto address = number_after(question, "Rufen Sie die Adresse ")) {
      return yes_no(runs(*address));
    }
    if (news_.find("je Lok") != std::string::npos) {
      return yes_no(station_.per_locomotive);
    }
    if (news_.find("wirklich aus") != std::string::npos) {
      return yes_no(station_.reads_back);
    }
    if (news_.find("DZ121") != std::string::npos) {
      return yes_no(decoder_.maker == Maker::dz121);
    }
    if (news_.find("erledigt") != std::string::npos) {
      return yes_no(cvs_ == noted_);
    }
    if (news_.find("ueber 99") != std::string::npos) {
      return yes_no(decoder_.manual_allows_100);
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
};

void PrintTo(const Station& station, std::ostream* os) { *os << station.name; }

class TrialAtStation : public testing::TestWithParam<Station> {};

// Only the station's own border is named, and the common decoder finds it;
// every run also checks what is written and the way back.
TEST_P(TrialAtStation, NamesOnlyTheStationsBorder) {
  const Station& station = GetParam();
  for (const DecoderKind& decoder : decoders) {
    for (const Start& start : starts) {
      SCOPED_TRACE(decoder.name + " from " + start.name);
      const Played played = Player{station, decoder, start}.play();
      if (played.named_border) {
        EXPECT_FALSE(station.per_locomotive || !station.reads_back || station.read_fails);
        EXPECT_EQ(*played.named_border, station.highest_short) << played.output;
      }
      EXPECT_EQ(played.without_border, station.per_locomotive) << played.output;
      if (decoder.name == "common" && !station.per_locomotive && station.reads_back &&
          !station.read_fails) {
        EXPECT_EQ(played.named_border, station.highest_short) << played.output;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stations, TrialAtStation, testing::ValuesIn(stations), case_name);

// Where a node was reached, its text stands in the output; a verdict
// without one shows its border's line, and no other verdict of that border
// shows its text.
bool reached(const TrialNode& node, const std::string& output) {
  if (*node.text != '\0') {
    return output.find(node.text) != std::string::npos;
  }
  const std::string line = "Ergebnis: " + std::string{state_of(node.border).line} + "\n";
  return output.find(line) != std::string::npos &&
         std::none_of(trial_table.begin(), trial_table.end(), [&](const TrialNode& other) {
           return other.kind == TrialKind::verdict && other.border == node.border &&
                  *other.text != '\0' && output.find(other.text) != std::string::npos;
         });
}

// Some case reaches every node.
TEST(Trial, EveryNodeIsReached) {
  std::set<TrialStep> reached_steps;
  for (const Station& station : stations) {
    for (const DecoderKind& decoder : decoders) {
      for (const Start& start : starts) {
        const std::string output = Player{station, decoder, start}.play().output;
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
                  std::string_view{node.text}.find(other.text) == std::string_view::npos)
          << node.text;
    }
  }
}

std::string trial_session(std::string_view input) {
  std::string output;
  Console console{string_source(input), string_sink(output)};
  run_main_loop(
      console, [](std::chrono::milliseconds) {}, state_of(Border::none), Dialogue::trial);
  return output;
}

const std::string intro =
    "Grenze ausprobieren: Sendet Ihre Zentrale 100 bis 127 kurz oder lang? CVs auf\n"
    "dem Programmiergleis, Fahrten auf dem Hauptgleis ohne andere Lok mit Adresse 3,\n"
    "100 oder 1000; in einer Lokliste je Fahrt ein Eintrag.\n";
const std::string per_locomotive =
    "\nLaesst Ihre Zentrale Sie je Lok die Adressart waehlen (NCE, Central Station 2),\n"
    "oder fragt sie beim Anlegen der Lok danach? j/n\n";
const std::string reads_back =
    "\nLiest Ihre Zentrale oder Ihr Programmiergeraet CVs wirklich aus (nicht die\n"
    "multiMaus an den Verstaerkern 10761 und 10764)? j/n\n";

TEST(Trial, AStationThatChoosesPerLocomotiveNeedsNoBorder) {
  EXPECT_EQ(trial_session("j\n"),
            greeting + intro + per_locomotive +
                "\nErgebnis: ohne Grenze.\n"
                "Waehlen Sie im Lokeintrag die Adressart, die Menuepunkt 1 nennt.\n"
                "Alles erledigt? j/n\n" +
                closing());
}

// Only j and n answer a question, only 0 to 255 a CV; anything else is asked
// again, and CRLF reads as LF.
TEST(Trial, AsksAgainForWhatIsNoAnswer) {
  const std::string output = trial_session("ja\nn\nj\nx\n256\n3\n192\n");
  EXPECT_NE(output.find(per_locomotive + per_locomotive.substr(1) + reads_back), std::string::npos)
      << output;
  const std::string cv1 = "Lesen Sie CV 1 aus und geben den Wert ein. ";
  EXPECT_NE(output.find(cv1 + "Ungueltiger Eintrag! Bitte eine ganze Zahl eingeben.\n" + cv1 +
                        "Ungueltiger Wert.\n" + cv1 + "Lesen Sie CV 17 aus"),
            std::string::npos)
      << output;
  EXPECT_EQ(trial_session("ja\r\nn\r\nj\r\nx\r\n256\r\n3\r\n192\r\n"), output);
}

// Ended input ends the trial where it is; once a value was named to write,
// with the way back to the noted ones.
TEST(Trial, EndedInputEndsWithTheWayBack) {
  EXPECT_TRUE(trial_session("").ends_with(per_locomotive + "Alles erledigt? j/n\n" + closing()));
  EXPECT_TRUE(
      trial_session("n\nj\n5\n192\n0\n0\n38\nn\n")
          .ends_with("Die kurze 3 (nur eine Zentrale ohne kurze Adressen sendet sie lang):\n"
                     "Schreiben Sie folgende Werte in die Konfigurationsvariablen:\n"
                     "CV 1 = 3\n"
                     "CV 29 = 6\n"
                     "Rufen Sie die Adresse 3 auf: Faehrt die Lok? j/n\n"
                     "\n"
                     "Der Weg zurueck:\n"
                     "Schreiben Sie folgende Werte in die Konfigurationsvariablen:\n"
                     "CV 17 = 192\n"
                     "CV 18 = 0\n"
                     "CV 1 = 5\n"
                     "CV 19 = 0\n"
                     "CV 29 = 38\n"
                     "Loeschen Sie die Lokeintraege des Versuchs.\n"
                     "Alles erledigt? j/n\n" +
                     closing()));
}

// The run ends only once the user says the noted values are back: a
// console window of its own closes with it.
TEST(Trial, NamesTheWayBackUntilItIsWritten) {
  const std::string output = trial_session("n\nj\n5\n192\n0\n0\n38\nn\nj\nn\nj\nn\nj\n");
  std::size_t ways = 0;
  for (std::size_t at = 0; (at = output.find("Der Weg zurueck:\n", at)) != std::string::npos;
       ++at) {
    ++ways;
  }
  EXPECT_EQ(ways, 2) << output;
  EXPECT_TRUE(output.ends_with("Alles erledigt? j/n\n" + closing())) << output;
}

}  // namespace
