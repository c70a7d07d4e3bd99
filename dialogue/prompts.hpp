#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dialogue/console.hpp"

// Both dialogues ask for CV 29 in the same words.
inline constexpr std::string_view cv29_prompt =
    "Bitte lesen Sie den Wert von CV 29 aus und geben ihn ein: ";

// Writes the prompt and reads the answer. An answer that is no number is
// refused on the console and its leftover dropped, so that the continue
// question reads the user's next word; the caller then ends its pass.
[[nodiscard]] std::optional<std::int32_t> ask_number(Console& console, std::string_view prompt);
