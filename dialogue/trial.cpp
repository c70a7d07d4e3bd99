#include "dialogue/trial.hpp"

#include <optional>
#include <string>

#include "codec/address_codec.hpp"
#include "dialogue/programming_dialogue.hpp"
#include "dialogue/prompts.hpp"

namespace {

// What the user read off the decoder, in noted_cvs' order, and the CV 29 it
// holds after every value named since.
struct Decoder {
  std::array<std::int32_t, noted_cvs.size()> noted{};
  std::int32_t cv29 = 0;
  bool dz121 = false;
  bool written = false;
};

constexpr std::size_t noted_at(std::int16_t cv) {
  std::size_t at = 0;
  while (noted_cvs[at].cv != cv) {
    ++at;
  }
  return at;
}

std::int32_t noted(const Decoder& decoder, std::int16_t cv) { return decoder.noted[noted_at(cv)]; }

// In a consist the decoder drives on the consist's address, not on its own;
// 0 where it is in none. Bit 7 of CV 19 is the direction.
std::int32_t consist_address(const Decoder& decoder) { return noted(decoder, 19) % 128; }

bool in_consist(const Decoder& decoder) { return consist_address(decoder) != 0; }

// Stands above the values a try, a consist or the way back names: every
// write of the trial is on the programming track.
constexpr std::string_view trial_heading = "Schreiben Sie auf dem Programmiergleis diese Werte:";

void write_paragraph(Console& console, std::string_view text) {
  write(console, text);
  end_paragraph(console);
}

enum class Answer { no, yes, ended };

// Only j and n answer; anything else is asked again, with a word on what is
// wanted. The question ends in "? j/n"; where it names an address, `rest`
// follows that.
Answer ask_yes_no(Console& console, std::string_view question, std::int32_t address = 0,
                  std::string_view rest = {}) {
  for (;;) {
    write(console, question);
    if (address != 0) {
      write(console, address);
      write(console, rest);
    }
    write(console, "? j/n");
    end_paragraph(console);
    const std::string answer = read_word(console, AnswerKind::text);
    if (answer == "j" || answer == "J") {
      return Answer::yes;
    }
    if (answer == "n" || answer == "N") {
      return Answer::no;
    }
    if (console.input_over) {
      return Answer::ended;
    }
    write_line(console, "Bitte j oder n eingeben.");
  }
}

// A value read off a decoder is one to three digits, 0 to 255; a longer
// word may have been cut short by read_word.
std::optional<std::int32_t> cv_value(std::string_view word) {
  if (word.empty() || word.size() > 3) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  for (const char digit : word) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + (digit - '0');
  }
  return value <= highest_cv_value ? std::optional{value} : std::nullopt;
}

// Asks until a value is typed, the message under the question it answers;
// none at the end of input. `why` follows the CV's number.
std::optional<std::int32_t> ask_reading(Console& console, std::int32_t cv,
                                        std::string_view why = {}) {
  for (;;) {
    write(console, "Lesen Sie CV ");
    write(console, cv);
    write(console, why);
    write(console, " aus und geben Sie den Wert ein: ");
    const auto value = cv_value(read_word(console, AnswerKind::digits));
    if (value || console.input_over) {
      return value;
    }
    write_line(console, "Bitte den Wert als ganze Zahl von 0 bis 255 eingeben.");
  }
}

void write_values(Console& console, Decoder& decoder, const NamedValues& named) {
  write_line(console, trial_heading);
  for (std::size_t i = 0; i < named.count; ++i) {
    write_cv(console, named.cvs[i].cv, named.cvs[i].value);
  }
  decoder.cv29 = named.cv29;
  decoder.written = true;
}

TrialStep note_values(Console& console, const TrialNode& node, Decoder& decoder) {
  write_paragraph(console, node.text);
  decoder.dz121 = decoder.dz121 || node.dz121;
  auto value = decoder.noted.begin();
  for (const NotedCv& cv : noted_cvs) {
    if (cv.dz121_only == node.dz121) {
      const auto read = ask_reading(console, cv.cv);
      if (!read) {
        return TrialStep::ended;
      }
      *value = *read;
    }
    ++value;
  }
  decoder.cv29 = noted(decoder, 29);
  return node.yes;
}

TrialStep check_values(const TrialNode& node, const Decoder& decoder) {
  return is_decoder_read_out(noted(decoder, 1), noted(decoder, 17), noted(decoder, 29)) ? node.yes
                                                                                        : node.no;
}

TrialStep dissolve_consist(Console& console, const TrialNode& node, Decoder& decoder) {
  if (in_consist(decoder)) {
    end_line(console);
    write_paragraph(console, node.text);
    write_line(console, trial_heading);
    write_cv(console, 19, 0);
    decoder.written = true;
  }
  return node.yes;
}

// Reads `cv` back: none where the decoder holds `value`; where it does
// not, `not_taken`, and ended at the end of input.
std::optional<TrialStep> read_back(Console& console, std::int32_t cv, std::int32_t value,
                                   TrialStep not_taken) {
  const auto read = ask_reading(console, cv, " zur Kontrolle");
  if (!read) {
    return TrialStep::ended;
  }
  if (*read == value) {
    return std::nullopt;
  }
  write_line(console, "Der Decoder nahm den Wert nicht an.");
  return not_taken;
}

TrialStep attempt(Console& console, const TrialNode& node, Decoder& decoder) {
  write(console, node.text);
  write(console, node.address);
  write_paragraph(console, node.after);
  // A try's address is always one: 3, 100 or 1000.
  const AddressKind kind = *classify_address(node.address, state_of(node.border).highest_short);
  // A DZ121 sets CV 29 to 0 when CV 1 is written: CV 29 follows CV 1 whether
  // or not it changes.
  const NamedValues named = values_to_write(
      node.address, kind, decoder.cv29,
      decoder.dz121 && asked_decoder_resets_cv29 && kind == AddressKind::short_address);
  write_values(console, decoder, named);
  if (node.reads_back) {
    if (const auto step = read_back(console, 1, node.address, node.not_taken)) {
      return *step;
    }
  }
  if (named.cvs[named.count - 1].cv == 29) {
    if (const auto step = read_back(console, 29, named.cv29, TrialStep::not_taken)) {
      return *step;
    }
  }
  switch (ask_yes_no(console,
                     "Stellen Sie die Lok auf das Hauptgleis, und rufen Sie an der Zentrale die "
                     "Adresse ",
                     node.address, " auf: Faehrt die Lok")) {
    case Answer::yes:
      return node.yes;
    case Answer::no:
      return node.no;
    case Answer::ended:
      break;
  }
  return TrialStep::ended;
}

// How the front end gets to the border: the page chooses it below the
// dialogue; a terminal starts with the option, or from a menu's entry,
// which both systems' packages name alike.
void write_way_to(Console& console, const BorderState& state, FrontEnd front_end) {
  if (front_end == FrontEnd::page) {
    write_paragraph(console, "Uebernehmen Sie das Ergebnis am Ende mit der Schaltflaeche unten.");
    return;
  }
  if (state.border == Border::none) {
    write_paragraph(console, "Starten Sie lange-Adressen kuenftig ohne --kurz-bis.");
    return;
  }
  write(console, "Starten Sie lange-Adressen kuenftig mit --kurz-bis=");
  write(console, state.typed);
  write(console, ".");
  if (!state.entry.empty()) {
    write(
        console,
        " Oder waehlen Sie im Menue (unter Windows im Startmenue) den Eintrag \"lange-Adressen (");
    write(console, state.entry);
    write(console, ")\".");
  }
  end_paragraph(console);
}

void write_verdict(Console& console, const TrialNode& node, FrontEnd front_end) {
  if (node.names_border) {
    const BorderState& state = state_of(node.border);
    write(console, "Ergebnis: Ihre Zentrale ");
    if (state.border == Border::none) {
      write(console, "braucht keine Grenze.");
    } else if (state.highest_short == 0) {
      write(console, "sendet alle Adressen lang.");
    } else {
      write(console, "sendet die Adressen 1 bis ");
      write(console, state.highest_short);
      write(console, " kurz und die Adressen ab ");
      write(console, state.highest_short + 1);
      write(console, " lang.");
    }
    end_paragraph(console);
  }
  if (*node.text != '\0') {
    write_paragraph(console, node.text);
  }
  if (node.names_border) {
    write_way_to(console, state_of(node.border), front_end);
  }
}

// Every noted value in noted_cvs' order.
void write_way_back(Console& console, const Decoder& decoder) {
  end_line(console);
  write_paragraph(console, "Der Weg zurueck zu Ihren notierten Werten:");
  write_line(console, trial_heading);
  for (std::size_t at = 0; at < noted_cvs.size(); ++at) {
    if (decoder.dz121 || !noted_cvs[at].dz121_only) {
      write_cv(console, noted_cvs[at].cv, decoder.noted[at]);
    }
  }
  write_paragraph(console, "Loeschen Sie an der Zentrale die Lokeintraege des Versuchs.");
  if (in_consist(decoder)) {
    write_paragraph(console, "Legen Sie die Traktion an der Zentrale wieder an.");
  }
}

// The address the locomotive answers to with its noted values, and its
// kind: a consist's, a short one, where it is in one.
struct OwnAddress {
  std::int32_t address;
  AddressKind kind;
};
OwnAddress own_address(const Decoder& decoder) {
  if (in_consist(decoder)) {
    return {consist_address(decoder), AddressKind::short_address};
  }
  if (kind_from_cv29(noted(decoder, 29)) == AddressKind::long_address) {
    return {static_cast<std::int32_t>(decode_long_address(noted(decoder, 17), noted(decoder, 18))),
            AddressKind::long_address};
  }
  return {noted(decoder, 1), AddressKind::short_address};
}

// Until the user has written the noted values back and the locomotive runs
// on its own address again, checked twice at most: a console window of its
// own closes when the run ends. Where the border found cannot reach that
// address, no call can show it.
void restore(Console& console, const Decoder& decoder, const BorderState* found) {
  const OwnAddress own = own_address(decoder);
  int failed_calls = 0;
  for (;;) {
    write_way_back(console, decoder);
    const Answer done = ask_yes_no(console, "Alles erledigt");
    if (done == Answer::ended) {
      return;
    }
    if (done == Answer::no) {
      continue;
    }
    // A call of a consist's address would not show a wrong CV 29.
    if (const auto step = read_back(console, 29, noted(decoder, 29), TrialStep::not_taken)) {
      if (*step == TrialStep::ended) {
        return;
      }
      continue;
    }
    end_line(console);
    const auto sent = found == nullptr
                          ? std::nullopt
                          : kind_the_station_sends(own.address, own.kind, found->highest_short);
    if (sent) {
      write(console, "Die Lok hat wieder ihre Adresse ");
      write(console, own.address);
      write(console,
            ". Mit dieser Grenze erreicht Ihre Zentrale die Lok so nicht; programmieren Sie sie "
            "als ");
      write(console, *sent == AddressKind::long_address ? "lange Adresse." : "kurze Adresse.");
      end_paragraph(console);
      return;
    }
    const bool consist = in_consist(decoder);
    switch (ask_yes_no(console,
                       consist ? "Stellen Sie die Lok auf das Hauptgleis, und rufen Sie an der "
                                 "Zentrale die Adresse ihrer Traktion, "
                               : "Stellen Sie die Lok auf das Hauptgleis, und rufen Sie an der "
                                 "Zentrale ihre eigene Adresse ",
                       own.address, consist ? ", auf: Faehrt die Lok" : " auf: Faehrt die Lok")) {
      case Answer::yes:
      case Answer::ended:
        return;
      case Answer::no:
        break;
    }
    if (++failed_calls == 2) {
      write_paragraph(console,
                      "Die Lok faehrt nicht auf ihrer Adresse: Pruefen Sie Lok, Hauptgleis und "
                      "Lokeintrag; der Weg zurueck steht oben.");
      return;
    }
    write_paragraph(console,
                    "Lesen Sie jeden CV des Wegs zurueck aus, und schreiben Sie jeden noch einmal, "
                    "der abweicht.");
  }
}

}  // namespace

const BorderState* run_trial(Console& console, FrontEnd front_end) {
  write(console,
        "Grenze ausprobieren: Dieser Versuch findet heraus, ob Ihre Zentrale die Adressen ");
  write(console, trial_border);
  write(console, " bis ");
  write(console, highest_short_address);
  write(console,
        " kurz oder lang sendet. Sie brauchen eine Lok, deren Decoder Sie auf dem "
        "Programmiergleis auslesen und beschreiben koennen. Auf dem Hauptgleis darf, solange es "
        "Strom hat, keine andere Lok mit der Adresse ");
  write(console, trial_short);
  write(console, ", ");
  write(console, trial_border);
  write(console, " oder ");
  write(console, trial_long);
  write(console,
        " stehen. Legen Sie an der Zentrale fuer jede Probeadresse einen eigenen Lokeintrag an.");
  end_paragraph(console);
  Decoder decoder;
  const BorderState* found = nullptr;
  bool verdict = false;
  TrialStep step = TrialStep::per_locomotive;
  while (step != TrialStep::ended) {
    const TrialNode& node = node_of(step);
    if (node.kind != TrialKind::check && node.kind != TrialKind::dissolve) {
      end_line(console);
    }
    switch (node.kind) {
      case TrialKind::question: {
        if (*node.hint != '\0') {
          write_paragraph(console, node.hint);
        }
        const Answer answer = ask_yes_no(console, node.text);
        step = answer == Answer::ended ? TrialStep::ended
                                       : (answer == Answer::yes ? node.yes : node.no);
        break;
      }
      case TrialKind::reading:
        step = note_values(console, node, decoder);
        break;
      case TrialKind::check:
        step = check_values(node, decoder);
        break;
      case TrialKind::dissolve:
        step = dissolve_consist(console, node, decoder);
        break;
      case TrialKind::attempt:
        step = attempt(console, node, decoder);
        break;
      case TrialKind::verdict:
        write_verdict(console, node, front_end);
        verdict = true;
        if (node.names_border) {
          found = &state_of(node.border);
        }
        step = TrialStep::ended;
        break;
    }
  }
  if (decoder.written) {
    restore(console, decoder, found);
  } else if (verdict) {
    // The verdict stays on the screen until the user has taken it in.
    end_line(console);
    while (ask_yes_no(console, "Haben Sie alles gelesen") == Answer::no) {
    }
  }
  return found;
}
