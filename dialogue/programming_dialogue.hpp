#pragma once

#include "dialogue/chosen_border.hpp"
#include "dialogue/console.hpp"

// Menu choice "1": names the CV values that program an address, short or
// long as the station's border says.
void run_programming_dialogue(Console& console, ChosenBorder border = std::nullopt);
