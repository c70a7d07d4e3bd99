#include "terminal/standard_streams.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

std::ptrdiff_t read_standard_input(std::span<char> block) {
#ifdef _WIN32
  const int size =
      _read(0, block.data(), static_cast<unsigned>(std::min<std::size_t>(block.size(), INT_MAX)));
#else
  ssize_t size = 0;
  // A signal that interrupts the wait is no failure of the input.
  do {
    size = read(STDIN_FILENO, block.data(), block.size());
  } while (size < 0 && errno == EINTR);
#endif
  return size < 0 ? read_error : static_cast<std::ptrdiff_t>(size);
}

// Hands the text to the system until all of it is taken. The console hands
// on a line at a time, which is what a buffer of C stdio would gather
// before the flush that follows every line: so the text goes straight to
// the system, and a flush has nothing left to do.
bool write_all(int file, std::string_view text) {
  while (!text.empty()) {
#ifdef _WIN32
    const int size = _write(file, text.data(),
                            static_cast<unsigned>(std::min<std::size_t>(text.size(), INT_MAX)));
#else
    const ssize_t size = write(file, text.data(), text.size());
    if (size < 0 && errno == EINTR) {
      continue;
    }
#endif
    if (size <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(size));
  }
  return true;
}

ByteSink file_sink(int file) {
  return {[file](std::string_view text) { return write_all(file, text); }, [] { return true; }};
}

}  // namespace

ByteSource standard_input() { return {read_standard_input}; }

ByteSink standard_output() { return file_sink(1); }

ByteSink standard_error() { return file_sink(2); }
