// Writes what the page needs of each border's state before the module runs,
// as JSON from the borders' table: the start and the end all first screens
// share, with the keypad their question takes, the borders as the page's
// sentence lists them ("127, 99 und 0"), then each state's typed form, the
// page's label and the rest of its first screen. The page shows the screen of
// the state its address names and takes its answer while the module is
// still loading.
// Run under Node.js at build time.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue/border.hpp"
#include "terminal/standard_streams.hpp"
#include "web/typed_input.hpp"

namespace {

// A JSON string that can stand inside the page's script: no "<" that could
// end it.
std::string quoted(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '<' || static_cast<unsigned char>(c) < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string page_states() {
  std::array<TypedRun, border_states.size()> runs;
  std::array<std::string, border_states.size()> screens;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    runs[i] = run_typed({}, border_states[i]);
    screens[i] = runs[i].output.substr(0, runs[i].waited_at.value_or(runs[i].output.size()));
  }
  // The greeting stands once: the whole lines every screen starts with.
  std::size_t shared = 0;
  for (std::size_t end = 0; (end = screens[0].find('\n', shared)) != std::string::npos;
       shared = end + 1) {
    const std::string_view start = std::string_view{screens[0]}.substr(0, end + 1);
    if (!std::all_of(screens.begin(), screens.end(),
                     [start](const std::string& screen) { return screen.starts_with(start); })) {
      break;
    }
  }
  // And the question: the whole lines every screen ends with, after the start.
  std::size_t ending = screens[0].size() - shared;
  for (const std::string& screen : screens) {
    std::size_t same = 0;
    while (same < ending && same < screen.size() - shared &&
           screen[screen.size() - 1 - same] == screens[0][screens[0].size() - 1 - same]) {
      ++same;
    }
    ending = same;
  }
  while (ending > 0 && screens[0][screens[0].size() - 1 - ending] != '\n') {
    --ending;
  }
  // One question ends every screen, so one keypad serves them all.
  if (!std::all_of(runs.begin(), runs.end(),
                   [&runs](const TypedRun& run) { return run.waited_for == runs[0].waited_for; })) {
    return {};
  }
  std::string text =
      "{\"start\": " + quoted(screens[0].substr(0, shared)) +
      ", \"end\": " + quoted(screens[0].substr(screens[0].size() - ending)) +
      ", \"keypad\": " + (runs[0].waited_for == AnswerKind::digits ? "\"numeric\"" : "\"text\"") +
      ", \"borders\": " + quoted(border_values(" und ")) + ", \"states\": [";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    text += i == 0 ? "\n" : ",\n";
    text += "  {\"typed\": " + quoted(border_states[i].typed) +
            ", \"label\": " + quoted(label_of(border_states[i])) + ",\n   \"screen\": " +
            quoted(screens[i].substr(shared, screens[i].size() - shared - ending)) + "}";
  }
  return text + "\n]}\n";
}

}  // namespace

int main() {
  const std::string text = page_states();
  const ByteSink out = standard_output();
  const bool written = out.write(text);
  return out.flush() && written && !text.empty() ? 0 : 1;
}
