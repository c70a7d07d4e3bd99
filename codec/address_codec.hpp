#pragma once

#include <cstdint>
#include <optional>

// The NMRA DCC arithmetic between a decoder address and the CV values that
// hold it. Pure functions; every value is taken as entered.

enum class AddressKind { short_address, long_address };

struct ShortAddressValues {
  std::int32_t cv1;
  std::int32_t cv29;
  bool cv29_changed;
};

struct LongAddressValues {
  std::int32_t cv17;
  std::int32_t cv18;
  std::int32_t cv29;
  bool cv29_changed;
};

inline constexpr std::int32_t lowest_address = 1;
inline constexpr std::int32_t highest_short_address = 127;
inline constexpr std::int32_t lowest_long_address = 128;
inline constexpr std::int32_t highest_long_address = 10239;
inline constexpr std::int32_t long_address_block = 256;
inline constexpr std::int32_t lowest_cv17 = 192;
inline constexpr std::int32_t highest_cv17 = 231;
inline constexpr std::int32_t extended_address_bit = 32;

// The third outcome of classify_address.
inline constexpr std::nullopt_t address_out_of_range = std::nullopt;

// `highest_short` is the highest address the station sends as short. It
// moves only the line between short and long within 1..127: 10239 stays the
// highest address.
[[nodiscard]] std::optional<AddressKind> classify_address(std::int32_t address,
                                                          std::int32_t highest_short);

// Only for an address that classify_address calls short.
[[nodiscard]] ShortAddressValues encode_short_address(std::int32_t address, std::int32_t cv29);

// Only for an address that classify_address calls long.
[[nodiscard]] LongAddressValues encode_long_address(std::int32_t address, std::int32_t cv29);

[[nodiscard]] AddressKind kind_from_cv29(std::int32_t cv29);

// No address when CV 1 is above the short range.
[[nodiscard]] std::optional<std::int32_t> decode_short_address(std::int32_t cv1);

[[nodiscard]] bool is_valid_cv17(std::int32_t cv17);

// Only for a CV 17 that is_valid_cv17 accepts. CV 18 has no range test, so
// the exact result needs more than 32 bits.
[[nodiscard]] std::int64_t decode_long_address(std::int32_t cv17, std::int32_t cv18);

// The highest value a CV holds: one byte.
inline constexpr std::int32_t highest_cv_value = 255;

// Whether a locomotive decoder can hold these read-out values, after the
// NMRA's CV ranges: CV 29 with bits 6 and 7 clear (bit 7 set is an
// accessory decoder), CV 1 a short address 1..127, whichever CV 29
// chooses, since it is written back, and CV 17 within 192..231 where CV 29
// chooses the long address. A read-out that got no answer shows every CV
// as 0 or as 255, which fails here.
[[nodiscard]] bool is_decoder_read_out(std::int32_t cv1, std::int32_t cv17, std::int32_t cv29);

// For a read-out address of 1..127: the kind a station with the border
// `highest_short` sends for it, where that is not the kind the decoder
// answers to, so that the station cannot reach the locomotive. None where it
// can, and for every other address.
[[nodiscard]] std::optional<AddressKind> kind_the_station_sends(std::int64_t address,
                                                                AddressKind decoder_kind,
                                                                std::int32_t highest_short);
