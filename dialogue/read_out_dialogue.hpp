#pragma once

#include "dialogue/border.hpp"
#include "dialogue/console.hpp"

// Menu choice "2": names the address that read-out CV values mean, and
// where a chosen border keeps the station from reaching it, says so.
void run_read_out_dialogue(Console& console, const BorderState& state);
