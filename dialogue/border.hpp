#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/address_codec.hpp"

// Every front end takes the states, their typed forms, lines and labels
// from the one table, so that none can drift from another.
#include "dialogue/border_states.hpp"

// border_values counts on none coming first, which computes as the codec's
// NMRA default.
static_assert(border_states.front().border == Border::none &&
              border_states.front().highest_short == highest_short_address);

[[nodiscard]] const BorderState& state_of(Border border);

// A border exactly as typed: no sign, blank or leading zero. Nothing, the
// empty text included, is none: a front end decides what an unknown text
// means.
[[nodiscard]] std::optional<Border> border_from(std::string_view typed);

// The typed forms of the borders, "127, 99" and the last after `last_joint`
// (" oder ", " und "), for the texts that list them.
[[nodiscard]] std::string border_values(std::string_view last_joint);
