#pragma once

#include "dialogue/console.hpp"

// Menu choice "2": names the address that read-out CV values mean.
void run_read_out_dialogue(Console& console);
