#pragma once

#include "dialogue/byte_streams.hpp"

// The process's own standard streams. Input is read as the system hands it
// over, a block at a time, so that a terminal's line reaches the program as
// soon as it is typed; output goes to the system as it is written, which
// the console does a line at a time. On Windows both keep the C runtime's
// text mode: CRLF line ends in and out, Ctrl-Z and Enter as the end of
// input.
[[nodiscard]] ByteSource standard_input();
[[nodiscard]] ByteSink standard_output();
[[nodiscard]] ByteSink standard_error();
