// Runs one whole session on arbitrary bytes and checks what must hold for
// every input: the run ends and pauses once. The first byte picks the
// border's state, modulo their number in the table's order ("0" none, "1"
// 127, "2" 99, "3" 0), and with its top bit (0x80 and above) the trial of a
// border instead, on the page with bit 6 and at 80 columns with bit 5; the
// rest is the input. A run of passes is the greeting, the border's line,
// whole passes that each end with the continue question, and the closing.
// A trial names only values that a decoder holds, and wherever it named
// one, its last values are a way back.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue/main_loop.hpp"
#include "session.hpp"

namespace {

// What the trial writes above the values it names.
constexpr std::string_view trial_heading = "Schreiben Sie auf dem Programmiergleis diese Werte:";

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// Each "CV n = v" line names a value a decoder holds: CV 1 a short address,
// CV 17 the first part of a long one, every CV one byte; but a way back
// writes back the CV 17 it read where CV 29 chose the short address.
void require_decoder_values(std::string_view output) {
  const std::string_view way_back = "Der Weg zurueck zu Ihren notierten Werten:";
  bool in_way_back = false;
  int cv17_restored = -1;
  for (std::size_t end = 0; (end = output.find('\n')) != std::string_view::npos;
       output.remove_prefix(end + 1)) {
    const std::string_view line = output.substr(0, end);
    const std::size_t equals = line.find(" = ");
    if (!line.starts_with("CV ") || equals == std::string_view::npos) {
      in_way_back = line == way_back || (in_way_back && line == trial_heading);
      continue;
    }
    const int cv = std::atoi(std::string{line.substr(3, equals - 3)}.c_str());
    const int value = std::atoi(std::string{line.substr(equals + 3)}.c_str());
    require(value >= 0 && value <= 255);
    require(cv != 1 || value >= 1);
    require(cv != 1 || value <= 127);
    if (cv == 17 && in_way_back && (value < 192 || value > 231)) {
      cv17_restored = value;
    } else {
      require(cv != 17 || (value >= 192 && value <= 231));
    }
    // The way back's CV 29, its last, says whether that CV 17 is unused.
    if (cv == 29 && in_way_back && cv17_restored >= 0) {
      require((value & 32) == 0);
      cv17_restored = -1;
    }
  }
  require(cv17_restored < 0);
}

void require_trial(std::string_view output) {
  require_decoder_values(output);
  const std::size_t values = output.rfind(trial_heading);
  if (values != std::string_view::npos) {
    const std::size_t way_back = output.rfind("\nDer Weg zurueck zu Ihren notierten Werten:\n");
    require(way_back != std::string_view::npos && way_back < values);
    require(output.substr(way_back + 1, values - way_back - 1).find(trial_heading) ==
            std::string_view::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t first = size == 0 ? 0 : data[0];
  const BorderState& state = border_states[first % border_states.size()];
  const bool trial = (first & 0x80) != 0;
  const std::string_view input =
      size == 0 ? std::string_view{}
                : std::string_view{reinterpret_cast<const char*>(data) + 1, size - 1};
  std::string text;
  Console console{string_source(input), string_sink(text)};
  console.width = (first & 0x20) != 0 ? 80 : 0;
  int pauses = 0;
  run_main_loop(
      console,
      [&](std::chrono::milliseconds pause) {
        require(pause == closing_pause);
        ++pauses;
      },
      state, trial ? Dialogue::trial : Dialogue::passes,
      (first & 0x40) != 0 ? FrontEnd::page : FrontEnd::terminal);
  require(pauses == 1);
  if (trial) {
    require(text.starts_with(greeting) && text.ends_with(closing()));
    require_trial(text);
    return 0;
  }

  const std::string closing_lines = closing();
  std::string_view output = text;
  const std::string start =
      greeting + (state.line.empty() ? std::string{} : std::string{state.line} + "\n\n");
  require(output.starts_with(start));
  require(output.ends_with(closing_lines));
  output.remove_prefix(start.size());
  output.remove_suffix(closing_lines.size());
  require(!output.empty());
  while (!output.empty()) {
    require(output.starts_with(menu));
    const std::size_t end = output.find(continue_question);
    require(end != std::string_view::npos);
    output.remove_prefix(end + continue_question.size());
  }
  return 0;
}
