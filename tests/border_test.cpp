#include "dialogue/border.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "border_data.hpp"
#include "session.hpp"

namespace {

// The fields of each state's line in the borders' data, in its order.
std::vector<std::vector<std::string_view>> data_states() {
  std::vector<std::vector<std::string_view>> states;
  std::string_view rest = border_data;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    std::vector<std::string_view>& fields = states.emplace_back();
    for (std::size_t start = 0;;) {
      const std::size_t bar = line.find('|', start);
      fields.push_back(line.substr(start, bar - start));
      if (bar == std::string_view::npos) {
        break;
      }
      start = bar + 1;
    }
  }
  return states;
}

// Each state of the table as its line of the borders' data has it; each
// found again from its typed form, and its line written after the
// greeting, then a blank line and the menu; none with no line at all.
TEST(BorderTable, EachStateIsItsLineOfTheDataAndWritesItsLine) {
  const std::vector<std::vector<std::string_view>> states = data_states();
  ASSERT_EQ(states.size(), border_states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    const BorderState& state = border_states[i];
    const std::vector<std::string_view>& fields = states[i];
    SCOPED_TRACE(fields.front());
    ASSERT_GE(fields.size(), 7U);
    EXPECT_EQ(state.typed, fields[1]);
    EXPECT_EQ(std::to_string(state.highest_short), fields[2]);
    EXPECT_EQ(state.line, fields[3]);
    EXPECT_EQ(label_of(state), fields[4]);
    EXPECT_EQ(state.entry, fields[6]);
    if (state.border != Border::none) {
      EXPECT_EQ(border_from(state.typed), &state);
    }
    const std::string line = state.line.empty() ? "" : std::string{state.line} + "\n\n";
    const std::string output = run_session("", state.border).output;
    EXPECT_EQ(output.substr(greeting.size(), line.size()), line);
    EXPECT_EQ(output.substr(greeting.size() + line.size(), menu.size()), menu);
  }
  // Written out, as the wrong border's line that lists them stands whole
  // in the program: a border added to the data changes this text too.
  EXPECT_EQ(border_values(" oder "), "127, 99 oder 0");
}

// What the command line refuses and the page takes for none.
TEST(BorderTable, ParsesNothingButATypedFormExactly) {
  for (const std::string_view typed :
       {"", "099", "+99", "-0", "00", " 99", "99 ", "=99", "1", "100", "128", "9", "0x63", "127\n",
        "kurz-bis=99", "\xd9\xa9\xd9\xa9"}) {
    EXPECT_EQ(border_from(typed), nullptr) << typed;
  }
}

}  // namespace
