#pragma once

#include <chrono>
#include <string_view>

#include "dialogue/border.hpp"
#include "dialogue/console.hpp"
#include "dialogue/small_function.hpp"

// The host name of the closing line, fixed when the program is built.
extern const std::string_view closing_web_address;

inline constexpr std::chrono::milliseconds closing_pause{2000};

using Pause = SmallFunction<void(std::chrono::milliseconds)>;

// What a run holds between its greeting and its closing line.
enum class Dialogue { passes, trial };

// Where the run is shown, which says how a user gets to a border: a
// terminal with its command line and a menu's entries, or the page with its
// own choice.
enum class FrontEnd { terminal, page };

// One run: greeting, passes until the user stops (or the trial of a
// border), closing line and pause. The pause is a parameter so that tests
// run whole sessions without waiting. A border's line stands once after the
// greeting; the trial has none, since it finds the border. Returns the
// state a trial's verdict named; null for passes.
const BorderState* run_main_loop(Console& console, const Pause& pause, const BorderState& state,
                                 Dialogue dialogue = Dialogue::passes,
                                 FrontEnd front_end = FrontEnd::terminal);
