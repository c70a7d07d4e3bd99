// The module's allocator: one arena for a run. A run's blocks only ever
// grow in number until they are all freed, which the module does when the
// next run starts; then the arena starts over from its beginning. Nothing
// is reused while any block lives, so no block can outlive its memory, and
// the code is a fraction of a general allocator's, which the page carries.

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
// Where the linker lets the heap begin; the memory's end is its size, which
// never grows.
extern unsigned char __heap_base;  // NOLINT(bugprone-reserved-identifier)
}

namespace {

constexpr std::size_t alignment = 16;
constexpr std::size_t page_size = 65536;

std::uintptr_t top = 0;
std::size_t alive = 0;

std::uintptr_t base() {
  return (reinterpret_cast<std::uintptr_t>(&__heap_base) + alignment - 1) & ~(alignment - 1);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  if (alive == 0) {
    top = base();
  }
  const std::uintptr_t end = __builtin_wasm_memory_size(0) * page_size;
  const std::size_t rounded = (size + alignment - 1) & ~(alignment - 1);
  if (rounded < size || rounded > end - top) {
    return nullptr;
  }
  const std::uintptr_t block = top;
  top += rounded;
  ++alive;
  return reinterpret_cast<void*>(block);
}

void free(void* block) {
  if (block != nullptr) {
    --alive;
  }
}

}  // extern "C"
