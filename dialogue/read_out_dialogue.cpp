#include "dialogue/read_out_dialogue.hpp"

#include "codec/address_codec.hpp"
#include "dialogue/prompts.hpp"

namespace {

void write_address(Console& console, std::int64_t address, AddressKind kind,
                   const BorderState& state) {
  write(console, "Die Lok ist auf Adresse ");
  write(console, address);
  write_line(console, " programmiert.");
  // Without a border the run cannot know what the station sends.
  if (state.border == Border::none) {
    return;
  }
  if (const auto sent = kind_the_station_sends(address, kind, state.highest_short)) {
    write(console,
          "Mit dieser Grenze erreicht Ihre Zentrale die Lok so nicht; programmieren Sie sie als ");
    write_line(console, *sent == AddressKind::long_address ? "lange Adresse." : "kurze Adresse.");
  }
}

void read_out_long_address(Console& console, const BorderState& state) {
  write_line(console, "Die Lok ist auf eine lange Adresse programmiert.");
  const auto cv17 = ask_cv(console, 17);
  if (!cv17) {
    return;
  }
  if (!is_valid_cv17(*cv17)) {
    write_line(console, "Ungueltiger Wert.");
    return;
  }
  const auto cv18 = ask_cv(console, 18);
  if (!cv18) {
    return;
  }
  write_address(console, decode_long_address(*cv17, *cv18), AddressKind::long_address, state);
}

void read_out_short_address(Console& console, const BorderState& state) {
  write_line(console, "Die Lok ist auf eine kurze Adresse programmiert.");
  const auto cv1 = ask_cv(console, 1);
  if (!cv1) {
    return;
  }
  const auto address = decode_short_address(*cv1);
  if (!address) {
    write_line(console, "Ungueltiger Wert.");
    return;
  }
  write_address(console, *address, AddressKind::short_address, state);
}

}  // namespace

void run_read_out_dialogue(Console& console, const BorderState& state) {
  const auto cv29 = ask_number(console, cv29_prompt);
  if (!cv29) {
    return;
  }
  if (kind_from_cv29(*cv29) == AddressKind::long_address) {
    read_out_long_address(console, state);
  } else {
    read_out_short_address(console, state);
  }
}
