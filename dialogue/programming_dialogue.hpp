#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codec/address_codec.hpp"
#include "dialogue/border.hpp"
#include "dialogue/console.hpp"

struct CvValue {
  std::int32_t cv;
  std::int32_t value;
};

// What menu choice 1 names for an address of `kind` on a decoder whose CV 29
// reads `cv29`, in the order to write them, and what CV 29 holds then. CV 29
// is named where it changes, or always with `name_cv29`: a decoder that
// resets it when CV 1 is written needs it after CV 1.
struct NamedValues {
  std::array<CvValue, 3> cvs{};
  std::size_t count = 0;
  std::int32_t cv29 = 0;
};
[[nodiscard]] NamedValues values_to_write(std::int32_t address, AddressKind kind, std::int32_t cv29,
                                          bool name_cv29 = false);

// Menu choice "1": names the CV values that program an address, short or
// long as the station's border says.
void run_programming_dialogue(Console& console, const BorderState& state);
