#pragma once

#include <string>

// What the two dialogues write, as the tests expect it, for the tables of
// both and of the main loop. In a namespace of its own, apart from the
// program's own constants of the same names (dialogue/prompts.hpp).
namespace expected {

inline const std::string address_prompt = "Bitte gewuenschte Adresse von 1 bis 10239 eingeben: ";
inline const std::string cv29_prompt = "Bitte lesen Sie den Wert von CV 29 aus und geben ihn ein: ";
inline const std::string heading =
    "\nSchreiben Sie folgende Werte in die Konfigurationsvariablen:\n";
inline const std::string unreadable = "Ungueltiger Eintrag! Bitte eine ganze Zahl eingeben.\n";
inline const std::string below_one = "Ungueltiger Eintrag! Nur Adressen ab 1 moeglich!\n";
inline const std::string above_range = "Ungueltiger Eintrag! Nur Adressen bis 10239 moeglich!\n";

inline const std::string long_kind = "Die Lok ist auf eine lange Adresse programmiert.\n";
inline const std::string short_kind = "Die Lok ist auf eine kurze Adresse programmiert.\n";
inline const std::string cv17_prompt = "Lesen Sie CV 17 aus und geben den Wert ein. ";
inline const std::string cv18_prompt = "Lesen Sie CV 18 aus und geben den Wert ein. ";
inline const std::string cv1_prompt = "Lesen Sie CV 1 aus und geben den Wert ein. ";
inline const std::string invalid = "Ungueltiger Wert.\n";

inline std::string read_out_address(const std::string& number) {
  return "Die Lok ist auf Adresse " + number + " programmiert.\n";
}

}  // namespace expected
