#include "dialogue/main_loop.hpp"

#include <string>

#include "dialogue/programming_dialogue.hpp"
#include "dialogue/read_out_dialogue.hpp"
#include "dialogue/trial.hpp"

const std::string_view closing_web_address = LANGE_ADRESSEN_CLOSING_WEB_ADDRESS;

namespace {

// One pass; returns whether the user wants another.
bool run_pass(Console& console, const BorderState& state) {
  write_line(console, "Adresse programmieren [1] oder auslesen [2]?");
  // Both choices are digits.
  const std::string choice = read_word(console, AnswerKind::digits);
  if (choice == "1") {
    run_programming_dialogue(console, state);
  } else if (choice == "2") {
    run_read_out_dialogue(console, state);
  }
  end_line(console);
  write_line(console, "Weitere Programmierung? j/n");
  const std::string answer = read_word(console, AnswerKind::text);
  end_line(console);
  return answer == "j" || answer == "J";
}

}  // namespace

const BorderState* run_main_loop(Console& console, const Pause& pause, const BorderState& state,
                                 Dialogue dialogue, FrontEnd front_end) {
  write_line(console, "Programm zur Berechnung und zum Auslesen von Lokadressen");
  write_line(console, "========================================================");
  end_line(console);
  const BorderState* found = nullptr;
  if (dialogue == Dialogue::trial) {
    found = run_trial(console, front_end);
  } else {
    if (!state.line.empty()) {
      write_line(console, state.line);
      end_line(console);
    }
    while (run_pass(console, state)) {
    }
  }
  end_line(console);
  write_line(console, closing_web_address);
  end_line(console);
  pause(closing_pause);
  return found;
}
