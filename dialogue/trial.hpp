#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogue/border.hpp"
#include "dialogue/console.hpp"
#include "dialogue/main_loop.hpp"

// The trial of a station's border with one locomotive, as tables that the
// dialogue walks with the user: the CVs it notes, what decoders do when CV 1
// is written, and the questions, readings, tries and verdicts. A try names
// no CV value of its own: the codec computes each from the address, the
// try's border and the CV 29 the decoder holds by then.

// The addresses the tries call, stated once: a short one every station
// sends short but one that sends all long, the border's 100, and a long
// one every station sends long.
inline constexpr std::int16_t trial_short = 3;
inline constexpr std::int16_t trial_border = 100;
inline constexpr std::int16_t trial_long = 1000;

// The CVs the trial notes, in the order of the way back: CV 1 after CV 17
// and CV 18, then what a decoder may reset when CV 1 is written, and CV 29
// last, since it switches the address kind. They are read in this order
// too, but a DZ121's own after every decoder's.
struct NotedCv {
  std::int16_t cv;
  bool dz121_only = false;
};
inline constexpr std::array<NotedCv, 8> noted_cvs{
    {{17}, {18}, {1}, {19}, {55, true}, {56, true}, {57, true}, {29}}};

// What a decoder does when CV 1 is written, after its maker's manual; the
// trial asks only for the one whose CVs it must note besides, and names
// CV 29 after CV 1 for it, since that decoder sets CV 29 to 0.
struct CvOneReaction {
  std::string_view decoder;
  std::array<std::int16_t, 5> resets{};
  bool clears_only_bit_5 = false;
};
inline constexpr std::array<CvOneReaction, 2> cv1_reactions{{
    {"Digitrax DZ121", {19, 29, 55, 56, 57}},
    {"Lenz", {19, 29}, true},
}};

enum class TrialStep : std::uint8_t {
  per_locomotive,
  reads_back,
  multimaus,
  note_values,
  check_values,
  dz121,
  note_dz121,
  consist,
  short_3,
  long_3,
  long_1000,
  short_3_again,
  above_99,
  short_100,
  long_100,
  long_100_after_short,
  no_border_needed,
  multimaus_99,
  no_read_back,
  failed_read,
  not_taken,
  border_0,
  border_0_from_128,
  not_the_border,
  border_127,
  border_99,
  other_decoder,
  other_decoder_after_short,
  ended,
};

enum class TrialKind : std::uint8_t {
  // Asks j/n: its hint, where it has one, then its text and "? j/n";
  // `yes` or `no` follows.
  question,
  // Asks for the noted CVs of every decoder, or with `dz121` of a DZ121
  // alone; `yes` follows.
  reading,
  // Whether a decoder can hold what was read: `yes`, or `no` for a failed
  // read-out, after which nothing is written.
  check,
  // Dissolves a consist where CV 19 holds one; `yes` follows.
  dissolve,
  // Names the values that program `address` under `border`, each read back
  // where it must hold: CV 1 where `reads_back` (`not_taken` follows where
  // it does not hold the address), and CV 29 wherever it is named (the
  // step not_taken follows where it does not hold). Then asks whether the
  // locomotive runs on it: `yes` or `no`.
  attempt,
  // Ends the trial: with `border` where `names_border`, then its text.
  verdict,
};

struct TrialNode {
  TrialStep step;
  TrialKind kind;
  // The question, the try's reason or the verdict's explanation; no two
  // alike, so that each node shows where it was reached. A verdict that
  // names a border may have none. Plain pointers, the table's rows being
  // half the size then.
  const char* text = "";
  TrialStep yes = TrialStep::ended;
  TrialStep no = TrialStep::ended;
  Border border = Border::none;
  std::int16_t address = 0;
  // What follows a try's address in its text.
  const char* after = "";
  bool reads_back = false;
  TrialStep not_taken = TrialStep::ended;
  bool names_border = false;
  // A paragraph before a question's text.
  const char* hint = "";
  bool dz121 = false;
};

// The path: the short 3 tells whether the station sends anything short at
// all, asked again where only the long 1000 ran, since one failed call is
// no proof; then the short 100, which decides 127, only on a decoder whose
// manual allows it in CV 1, since a larger value can destroy an older
// decoder; the long 100 decides 99. A decoder that answers to neither
// cannot tell them apart. Every CV 29 named is read back, so that a try
// leaves only its own address able to answer, whatever an answer before it
// said.
inline constexpr auto trial_table = [] {
  using enum TrialStep;
  using enum TrialKind;
  return std::array<TrialNode, 28>{{
      {.step = per_locomotive,
       .kind = question,
       .text = "Koennen Sie an Ihrer Zentrale fuer jede Lok waehlen, ob sie deren Adresse kurz "
               "oder lang sendet, auch fuer die Adressen 1 bis 127",
       .yes = no_border_needed,
       .no = reads_back,
       .hint = "Bei NCE (eine fuehrende 0 macht eine Adresse lang) und bei der Central "
               "Station 2 waehlen Sie das je Lok; die z21-App und die multiMaus fragen beim "
               "Anlegen einer Lok nur nach der Adresse. Im Zweifel antworten Sie n."},
      {.step = reads_back,
       .kind = question,
       .text = "Liest Ihre Zentrale oder Ihr Programmiergeraet auf dem Programmiergleis CVs aus",
       .yes = note_values,
       .no = multimaus,
       .hint = "Die multiMaus an den Verstaerkern 10761 und 10764 liest keine CVs aus; sie "
               "zeigt nur fiktive Vorschlagswerte."},
      {multimaus, question,
       "Ist Ihre Zentrale eine multiMaus an einem Verstaerker 10761 oder 10764, ohne z21 oder Z21",
       multimaus_99, no_read_back},
      {note_values, reading,
       "Lesen Sie auf dem Programmiergleis diese CVs aus, und notieren Sie jeden Wert auch auf "
       "Papier: Mit ihnen stellen Sie die Lok am Ende wieder her.",
       check_values},
      {check_values, check, "", dz121, failed_read},
      {dz121, question, "Ist der Decoder ein Digitrax DZ121", note_dz121, consist},
      {.step = note_dz121,
       .kind = reading,
       .text = "Ein DZ121 setzt CV 55 bis 57 zurueck, wenn CV 1 geschrieben wird; notieren Sie "
               "auch diese.",
       .yes = consist,
       .dz121 = true},
      {consist, dissolve,
       "Die Lok ist in einer Traktion (CV 19) und faehrt so nicht auf ihrer eigenen Adresse. "
       "Loesen Sie die Traktion auf, auch an der Zentrale.",
       short_3},
      {short_3, attempt, "Probe mit der kurzen Adresse ", above_99, long_3, Border::none,
       trial_short, "; nur eine Zentrale ohne kurze Adressen sendet sie lang."},
      {long_3, attempt, "Probe mit der langen Adresse ", border_0, long_1000, Border::all_long,
       trial_short, ", falls Ihre Zentrale alles lang sendet."},
      {long_1000, attempt, "Probe mit der langen Adresse ", short_3_again, not_the_border,
       Border::all_long, trial_long, ", die jede Zentrale lang sendet."},
      {short_3_again, attempt, "Noch einmal die kurze Adresse ", above_99, border_0_from_128,
       Border::none, trial_short, ", diesmal mit CV 1 zur Kontrolle.", true, not_taken},
      {.step = above_99,
       .kind = question,
       .text = "Erlaubt die Anleitung Ihres Decoders in CV 1 Werte ueber 99",
       .yes = short_100,
       .no = long_100,
       .hint = "CV 1 ueber 99 kann aeltere Decoder zerstoeren. Sagt die Anleitung nichts dazu, "
               "antworten Sie n."},
      {short_100, attempt, "Probe mit der kurzen Adresse ", border_127, long_100_after_short,
       Border::short_to_127, trial_border, ", falls Ihre Zentrale sie kurz sendet.", true,
       long_100},
      {long_100, attempt, "Probe mit der langen Adresse ", border_99, other_decoder,
       Border::short_to_99, trial_border, ", falls Ihre Zentrale sie lang sendet."},
      {long_100_after_short, attempt, "Nun die lange Adresse ", border_99,
       other_decoder_after_short, Border::short_to_99, trial_border, "."},
      {.step = no_border_needed,
       .kind = verdict,
       .text = "Legen Sie jede Lok mit der Adressart an, die lange-Adressen beim Programmieren "
               "ihrer Adresse nennt.",
       .names_border = true},
      {.step = multimaus_99,
       .kind = verdict,
       .text = "So gilt es fuer die multiMaus; ohne Auslesen ist kein Versuch moeglich.",
       .border = Border::short_to_99,
       .names_border = true},
      {no_read_back, verdict,
       "Kein Ergebnis: Ohne ausgelesene Werte schreibt der Versuch nichts, denn die Lok liesse "
       "sich nicht sicher wiederherstellen."},
      {failed_read, verdict,
       "Kein Ergebnis: Solche Werte hat kein Lokdecoder; das Auslesen schlug wohl fehl, und der "
       "Versuch schreibt nichts. Reinigen Sie Raeder und Programmiergleis, und beginnen Sie "
       "neu."},
      {not_taken, verdict,
       "Kein Ergebnis: Der Decoder nahm einen Wert nicht an. Pruefen Sie den Kontakt auf dem "
       "Programmiergleis, und beginnen Sie neu."},
      {.step = border_0, .kind = verdict, .border = Border::all_long, .names_border = true},
      {.step = border_0_from_128,
       .kind = verdict,
       .text = "Dieser Decoder reagiert wohl auf keine lange Adresse unter 128: Geben Sie ihm "
               "eine ab 128.",
       .border = Border::all_long,
       .names_border = true},
      {not_the_border, verdict,
       "Kein Ergebnis: Die Lok fuhr auf keiner Adresse; an der Grenze liegt es nicht. Pruefen "
       "Sie Lok, Hauptgleis und Lokeintrag."},
      {.step = border_127, .kind = verdict, .border = Border::short_to_127, .names_border = true},
      {.step = border_99, .kind = verdict, .border = Border::short_to_99, .names_border = true},
      {other_decoder, verdict,
       "Kein Ergebnis: Die Zentrale sendet 100 kurz, oder der Decoder reagiert auf keine lange "
       "Adresse unter 128. Versuchen Sie es mit einem Decoder eines anderen Herstellers, der in "
       "CV 1 Werte bis 127 annimmt."},
      {other_decoder_after_short, verdict,
       "Kein Ergebnis: Die Zentrale sendet 100 lang, und der Decoder reagiert auf keine lange "
       "Adresse unter 128; oder sie sendet 100 kurz, und er reagiert nicht auf die kurze 100. "
       "Versuchen Sie es mit einem Decoder eines anderen Herstellers."},
  }};
}();

// The decoder the trial asks for is cv1_reactions' first: its question
// names it, its own noted CVs are among those it resets, and it resets
// CV 29 wholly, so that CV 29 follows CV 1 on it.
static_assert(std::string_view{trial_table[static_cast<std::size_t>(TrialStep::dz121)].text}.find(
                  cv1_reactions.front().decoder) != std::string_view::npos);
static_assert(std::all_of(noted_cvs.begin(), noted_cvs.end(), [](const NotedCv& noted) {
  const auto& resets = cv1_reactions.front().resets;
  return !noted.dz121_only || std::find(resets.begin(), resets.end(), noted.cv) != resets.end();
}));
inline constexpr bool asked_decoder_resets_cv29 =
    std::find(cv1_reactions.front().resets.begin(), cv1_reactions.front().resets.end(), 29) !=
        cv1_reactions.front().resets.end() &&
    !cv1_reactions.front().clears_only_bit_5;

// The table is written in the steps' order: a node is the row its step
// numbers, and `ended` has none.
[[nodiscard]] constexpr const TrialNode& node_of(TrialStep step) {
  return trial_table[static_cast<std::size_t>(step)];
}
static_assert(trial_table.size() == static_cast<std::size_t>(TrialStep::ended));
static_assert([] {
  for (const TrialNode& node : trial_table) {
    if (&node_of(node.step) != &node) {
      return false;
    }
  }
  return true;
}());

// The table walked from its first node to a verdict, then, wherever a value
// was named to write, the way back to the noted values and a call of the
// locomotive's own address; the verdict names the way to the border that
// `front_end` has. Ended input ends the walk where it is, with the way back.
// Returns the state the verdict named, so that a front end can offer it;
// null where it named none.
const BorderState* run_trial(Console& console, FrontEnd front_end);
