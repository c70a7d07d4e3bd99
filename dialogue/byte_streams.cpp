#include "dialogue/byte_streams.hpp"

#include <algorithm>

ByteSource string_source(std::string_view text) {
  return {[text](std::span<char> block) mutable {
    const std::size_t size = std::min(block.size(), text.size());
    std::copy_n(text.begin(), size, block.begin());
    text.remove_prefix(size);
    return static_cast<std::ptrdiff_t>(size);
  }};
}

ByteSink string_sink(std::string& text) {
  return {[&text](std::string_view written) {
            text += written;
            return true;
          },
          [] { return true; }};
}
