#include "codec/address_codec.hpp"

namespace {

bool has_extended_address_bit(std::int32_t cv29) { return (cv29 & extended_address_bit) != 0; }

}  // namespace

std::optional<AddressKind> classify_address(std::int32_t address, std::int32_t highest_short) {
  if (address <= highest_short) {
    return AddressKind::short_address;
  }
  if (address <= highest_long_address) {
    return AddressKind::long_address;
  }
  return address_out_of_range;
}

// Bit operations rather than +/- 32: the other bits stay as they were and no
// CV 29 value, however large or negative, can overflow.
ShortAddressValues encode_short_address(std::int32_t address, std::int32_t cv29) {
  if (has_extended_address_bit(cv29)) {
    return {.cv1 = address, .cv29 = cv29 & ~extended_address_bit, .cv29_changed = true};
  }
  return {.cv1 = address, .cv29 = cv29, .cv29_changed = false};
}

LongAddressValues encode_long_address(std::int32_t address, std::int32_t cv29) {
  const std::int32_t block = address / long_address_block;
  const std::int32_t cv17 = lowest_cv17 + block;
  const std::int32_t cv18 = address - block * long_address_block;
  if (has_extended_address_bit(cv29)) {
    return {.cv17 = cv17, .cv18 = cv18, .cv29 = cv29, .cv29_changed = false};
  }
  return {.cv17 = cv17, .cv18 = cv18, .cv29 = cv29 | extended_address_bit, .cv29_changed = true};
}

AddressKind kind_from_cv29(std::int32_t cv29) {
  return has_extended_address_bit(cv29) ? AddressKind::long_address : AddressKind::short_address;
}

std::optional<std::int32_t> decode_short_address(std::int32_t cv1) {
  if (cv1 > highest_short_address) {
    return std::nullopt;
  }
  return cv1;
}

bool is_valid_cv17(std::int32_t cv17) { return cv17 >= lowest_cv17 && cv17 <= highest_cv17; }

std::int64_t decode_long_address(std::int32_t cv17, std::int32_t cv18) {
  return (std::int64_t{cv17} - lowest_cv17) * long_address_block + cv18;
}

std::optional<AddressKind> kind_the_station_sends(std::int64_t address, AddressKind decoder_kind,
                                                  std::int32_t highest_short) {
  if (address < lowest_address || address > highest_short_address) {
    return std::nullopt;
  }
  const auto sent = classify_address(static_cast<std::int32_t>(address), highest_short);
  if (sent == decoder_kind) {
    return std::nullopt;
  }
  return sent;
}

bool is_decoder_read_out(std::int32_t cv1, std::int32_t cv17, std::int32_t cv29) {
  constexpr std::int32_t highest_multifunction_cv29 = 63;
  if (cv29 < 0 || cv29 > highest_multifunction_cv29 || cv1 < lowest_address ||
      cv1 > highest_short_address) {
    return false;
  }
  // Lenz, Digitrax and Zimo ship CV 17 as 0, which is no address while
  // CV 29 chooses the short one.
  return kind_from_cv29(cv29) == AddressKind::short_address || is_valid_cv17(cv17);
}
