#include "terminal/command_line.hpp"

#include <algorithm>
#include <string>

#include "dialogue/console.hpp"

const std::string_view program_version = LANGE_ADRESSEN_VERSION;

namespace {

constexpr std::string_view help_head =
    "Aufruf: lange-Adressen [--kurz-bis=N | --ausprobieren] [--help | --version]\n"
    "\n"
    "Rechnet die Adresse einer Lok in die Werte der Konfigurationsvariablen (CVs)\n"
    "ihres DCC-Decoders um, und umgekehrt: Menuepunkt 1 nennt die Werte fuer CV 1\n"
    "oder CV 17 und CV 18, mit denen sich eine Adresse programmieren laesst, und\n"
    "fuer CV 29, falls sich CV 29 aendern muss; Menuepunkt 2 nennt die Adresse,\n"
    "die ausgelesene Werte von CV 29, CV 1, CV 17 und CV 18 bedeuten.\n"
    "Die Antworten liest das Programm von der Standardeingabe, durch Leerzeichen\n"
    "oder Zeilenenden getrennt; mehrere duerfen auf einer Zeile stehen.\n"
    "\n"
    "      --kurz-bis=N  die hoechste Adresse, die Ihre Zentrale als kurze Adresse\n"
    "                    sendet; auch --kurz-bis N:\n";

constexpr std::string_view help_borders =
    "                    Jede Grenze, auch 127, nennt das Programm unter der\n"
    "                    Ueberschrift, und beim Auslesen sagt es, wenn die Zentrale\n"
    "                    die Lok so nicht erreicht; mit 127 rechnet es wie ohne\n"
    "                    die Option. Ohne die Option gilt\n";

constexpr std::string_view help_options =
    "      --ausprobieren\n"
    "                    die Grenze Ihrer Zentrale mit einer Lok herausfinden: Das\n"
    "                    Programm nennt jeden Versuch mit den Werten fuer Ihren\n"
    "                    Decoder und am Ende die Grenze; nicht mit --kurz-bis\n"
    "  -h, --help, /?    diese Hilfe zeigen und beenden\n"
    "      --version     die Version und die Lizenz zeigen und beenden\n"
    "\n"
    "Exit-Status: 0 am normalen Ende; 1, wenn die Eingabe nicht gelesen oder die\n"
    "Ausgabe nicht geschrieben werden konnte; 2, wenn --kurz-bis ohne Wert steht,\n"
    "mit einem anderen Wert als ";

constexpr std::string_view help_end =
    ", zweimal mit verschiedenen\n"
    "Werten oder zusammen mit --ausprobieren, oder wenn ein anderes Argument mit\n"
    "--kurz beginnt.\n";

constexpr std::string_view help_row_indent = "                      ";
// A row's label starts after the typed form and its padding, at least two
// blanks: so no typed form may be wider than three digits, as configuring
// checks the data file.
constexpr std::size_t help_typed_column = 5;
static_assert(std::all_of(border_states.begin(), border_states.end(), [](const BorderState& state) {
  return state.typed.size() + 2 <= help_typed_column;
}));

// The borders' rows and values come from their table.
std::string help() {
  std::string text{help_head};
  for (const BorderState& state : border_states) {
    if (state.border != Border::none) {
      text += std::string{help_row_indent} + std::string{state.typed} +
              std::string(help_typed_column - state.typed.size(), ' ') +
              std::string{label_of(state)} + "\n";
    }
  }
  text += help_borders;
  text += std::string{help_row_indent} + std::string{label_of(state_of(Border::none))} + "\n";
  text += help_options;
  text += border_values(" oder ");
  text += help_end;
  return text;
}

// An argument is shown as typed, but no control character reaches the
// terminal.
std::string printable(std::string_view argument) {
  std::string shown{argument};
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      c = '?';
    }
  }
  return shown;
}

constexpr std::string_view border_option = "--kurz-bis";
constexpr std::string_view trial_option = "--ausprobieren";

std::string wrong_border() { return std::string{wrong_border_line} + "\n"; }

// What --help and --version wrote must have been written; where it was not,
// the user is told why the status is 1, as after a session.
int answer(std::string_view text, const ByteSink& out, const ByteSink& err) {
  // Both calls are made: a write that stdio only buffered fails at the flush.
  const bool written = out.write(text);
  if (out.flush() && written) {
    return 0;
  }
  write_failure(err, StreamFailure::output);
  return 1;
}

}  // namespace

Options answer_options(std::span<const char* const> arguments, const ByteSink& out,
                       const ByteSink& err) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      options.status = answer(help(), out, err);
      return options;
    }
    if (argument == "--version") {
      options.status =
          answer("lange-Adressen " + std::string{program_version} + "\nLizenz: MIT\n", out, err);
      return options;
    }
    if (argument == trial_option) {
      options.dialogue = Dialogue::trial;
      continue;
    }
    // Any other option that begins so is taken for a mistyped border, since
    // a run with the wrong border names wrong values.
    if (argument.starts_with("--kurz")) {
      std::optional<std::string_view> value;
      if (argument.starts_with(border_option) && argument.size() > border_option.size() &&
          argument[border_option.size()] == '=') {
        value = argument.substr(border_option.size() + 1);
      } else if (argument == border_option && i + 1 < arguments.size()) {
        value = arguments[++i];
      }
      const BorderState* state = value ? border_from(*value) : nullptr;
      // No typed form is none, so a border other than none was typed before.
      if (state == nullptr ||
          (options.state.get().border != Border::none && &options.state.get() != state)) {
        err.write(wrong_border());
        err.flush();
        options.status = usage_error;
        return options;
      }
      options.state = *state;
      continue;
    }
    err.write("lange-Adressen: Das Argument \"" + printable(argument) +
              "\" wird nicht verwendet; --help zeigt die Optionen.\n");
    err.flush();
  }
  // The trial finds the border: one given beside it would be a guess the
  // trial does not use.
  if (options.dialogue == Dialogue::trial && options.state.get().border != Border::none) {
    err.write(std::string{trial_with_border_line} + "\n");
    err.flush();
    options.status = usage_error;
  }
  return options;
}
