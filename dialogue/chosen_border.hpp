#pragma once

#include <cstdint>
#include <optional>

// The border of the user's command station, where the user chose one: the
// highest address it sends as short, one of short_address_borders. A run
// without a choice works with the NMRA's 127 and names no border.
using ChosenBorder = std::optional<std::int32_t>;
