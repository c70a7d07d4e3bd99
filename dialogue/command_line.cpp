#include "dialogue/command_line.hpp"

#include <string>

#include "dialogue/console.hpp"

const std::string_view program_version = LANGE_ADRESSEN_VERSION;

namespace {

constexpr std::string_view help =
    "Aufruf: lange-Adressen [--help | --version]\n"
    "\n"
    "Rechnet zwischen der Adresse einer Lok und den Konfigurationsvariablen (CVs)\n"
    "ihres DCC-Decoders: Menuepunkt 1 nennt die Werte fuer CV 1 oder CV 17 und\n"
    "CV 18, mit denen sich eine Adresse programmieren laesst, und fuer CV 29,\n"
    "falls es sich aendern muss; Menuepunkt 2 nennt die Adresse, die ausgelesene\n"
    "Werte von CV 29, CV 1, CV 17 und CV 18 bedeuten.\n"
    "Die Antworten liest das Programm von der Standardeingabe, durch Leerzeichen\n"
    "oder Zeilenenden getrennt; mehrere duerfen auf einer Zeile stehen.\n"
    "\n"
    "  -h, --help, /?  diese Hilfe zeigen und beenden\n"
    "      --version   die Version und die Lizenz zeigen und beenden\n"
    "\n"
    "Exit-Status: 0 am normalen Ende; 1, wenn die Eingabe nicht gelesen oder die\n"
    "Ausgabe nicht geschrieben werden konnte.\n";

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

std::optional<int> answer_options(std::span<const char* const> arguments, const ByteSink& out,
                                  const ByteSink& err) {
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      return answer(help, out, err);
    }
    if (argument == "--version") {
      return answer("lange-Adressen " + std::string{program_version} + "\nLizenz: MIT\n", out, err);
    }
    err.write("lange-Adressen: Das Argument \"" + printable(argument) +
              "\" wird nicht verwendet; --help zeigt die Optionen.\n");
    err.flush();
  }
  return std::nullopt;
}
