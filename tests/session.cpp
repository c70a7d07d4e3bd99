#include "session.hpp"

#include <sstream>

#include "dialogue/main_loop.hpp"

Session run_session(std::string_view input) {
  std::istringstream in{std::string{input}};
  std::ostringstream out;
  Console console{in, out};
  Session session;
  run_main_loop(console, [&](std::chrono::milliseconds pause) {
    session.pauses.push_back(pause);
    // libc++ 14 has no ostringstream::view().
    session.output_size_at_pause = static_cast<std::size_t>(out.tellp());
  });
  session.output = out.str();
  return session;
}

std::string closing() {
  std::string text = "\n";
  text += closing_web_address;
  return text + "\n\n";
}

std::string transcript(const std::vector<std::string>& passes) {
  std::string text = greeting;
  for (const std::string& pass : passes) {
    text += menu + pass + continue_question;
  }
  return text + closing();
}
