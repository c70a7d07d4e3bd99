#include "dialogue/programming_dialogue.hpp"

#include "dialogue/prompts.hpp"

// CV 29 comes last, since writing it switches the decoder to the new
// address.
NamedValues values_to_write(std::int32_t address, AddressKind kind, std::int32_t cv29,
                            bool name_cv29) {
  NamedValues named;
  bool cv29_changed = false;
  if (kind == AddressKind::short_address) {
    const ShortAddressValues values = encode_short_address(address, cv29);
    named.cvs[named.count++] = {1, values.cv1};
    named.cv29 = values.cv29;
    cv29_changed = values.cv29_changed;
  } else {
    const LongAddressValues values = encode_long_address(address, cv29);
    named.cvs[named.count++] = {17, values.cv17};
    named.cvs[named.count++] = {18, values.cv18};
    named.cv29 = values.cv29;
    cv29_changed = values.cv29_changed;
  }
  if (cv29_changed || name_cv29) {
    named.cvs[named.count++] = {29, named.cv29};
  }
  return named;
}

namespace {

// Both kinds share the frame; only the lines of their CVs differ.
void program_address(Console& console, std::int32_t address, AddressKind kind) {
  write(console, address);
  write_line(console, kind == AddressKind::short_address ? " ist eine kurze Adresse."
                                                         : " ist eine lange Adresse.");
  const auto cv29 = ask_number(console, cv29_prompt);
  if (!cv29) {
    return;
  }
  end_line(console);
  write_line(console, values_heading);
  const NamedValues named = values_to_write(address, kind, *cv29);
  for (std::size_t i = 0; i < named.count; ++i) {
    write_cv(console, named.cvs[i].cv, named.cvs[i].value);
  }
}

}  // namespace

void run_programming_dialogue(Console& console, const BorderState& state) {
  const auto address = ask_number(console, "Bitte gewuenschte Adresse von 1 bis 10239 eingeben: ");
  if (!address) {
    return;
  }
  // 0 and negative numbers are no decoder address, though the codec calls
  // them short; naming them as CV 1 would be a wrong instruction.
  if (*address < lowest_address) {
    write_line(console, "Ungueltiger Eintrag! Nur Adressen ab 1 moeglich!");
    return;
  }
  const auto kind = classify_address(*address, state.highest_short);
  if (kind == address_out_of_range) {
    write_line(console, "Ungueltiger Eintrag! Nur Adressen bis 10239 moeglich!");
  } else {
    program_address(console, *address, *kind);
  }
}
