#pragma once

#include "dialogue/console.hpp"

// Menu choice "1": names the CV values that program an address.
void run_programming_dialogue(Console& console);
