#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "dialogue/byte_streams.hpp"

// Hands out its text a byte a read, so that a test sees exactly how much the
// console took, then ends.
struct Trickle {
  std::string text;
  std::size_t taken = 0;
  [[nodiscard]] std::string unread() const { return text.substr(taken); }
  [[nodiscard]] ByteSource source() {
    return {[this](std::span<char> block) -> std::ptrdiff_t {
      if (taken == text.size()) {
        return 0;
      }
      block[0] = text[taken++];
      return 1;
    }};
  }
};
