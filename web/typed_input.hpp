#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/border.hpp"
#include "dialogue/console.hpp"
#include "dialogue/main_loop.hpp"

// A front end without a console to block on (the web page) runs one whole
// session over everything typed so far, as the page shows it: its
// paragraphs flowing, and its own way to a border.
struct TypedRun {
  std::string output;
  // How much output stood on the screen when the program first asked for
  // more than was typed; none when the run came to its end.
  std::optional<std::size_t> waited_at;
  // What that first unanswered question takes.
  AnswerKind waited_for = AnswerKind::text;
  // The state a trial's verdict named, where the typed lines reached one.
  const BorderState* found = nullptr;
};

[[nodiscard]] TypedRun run_typed(std::string_view typed, const BorderState& state,
                                 Dialogue dialogue = Dialogue::passes);
