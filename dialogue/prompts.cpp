#include "dialogue/prompts.hpp"

std::optional<std::int32_t> ask_number(Console& console, std::string_view prompt) {
  write(console, prompt);
  const auto number = read_number(console);
  if (number == read_failed) {
    write_line(console, "Ungueltiger Eintrag! Bitte eine ganze Zahl eingeben.");
    skip_rest_of_word(console);
  }
  return number;
}

// The passes' CVs in their own words, whole; another CV, which only the
// trial names, in the same words around its number.
std::optional<std::int32_t> ask_cv(Console& console, std::int32_t cv) {
  switch (cv) {
    case 1:
      return ask_number(console, "Lesen Sie CV 1 aus und geben den Wert ein. ");
    case 17:
      return ask_number(console, "Lesen Sie CV 17 aus und geben den Wert ein. ");
    case 18:
      return ask_number(console, "Lesen Sie CV 18 aus und geben den Wert ein. ");
    default:
      write(console, "Lesen Sie CV ");
      write(console, cv);
      return ask_number(console, " aus und geben den Wert ein. ");
  }
}

void write_cv(Console& console, std::int32_t cv, std::int32_t value) {
  switch (cv) {
    case 1:
      write(console, "CV 1 = ");
      break;
    case 17:
      write(console, "CV 17 = ");
      break;
    case 18:
      write(console, "CV 18 = ");
      break;
    case 29:
      write(console, "CV 29 = ");
      break;
    default:
      write(console, "CV ");
      write(console, cv);
      write(console, " = ");
  }
  write(console, value);
  end_line(console);
}
