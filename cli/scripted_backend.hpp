// A backend without a screen: the keys are the answers the command line
// prepared, the screen stays in memory, and nothing is drawn. When the
// answers run out the report is waiting for more than was given.
#pragma once

#include <deque>
#include <string_view>

#include "platform/backend.hpp"

namespace cx {

class ScriptedBackend final : public Backend {
 public:
  // An answer line: its characters (CP437) and Enter.
  void answer(std::string_view cp437_text);
  void press(Key key) { keys_.push_back(key); }

  std::optional<Key> next_key(const VirtualScreen&) override;
  void bell() override {}
  // A pause is always answered with a blank line: no command runs.
  void run_command(const std::string&, const VirtualScreen&) override {}
  void flush(const VirtualScreen&) override {}

 private:
  std::deque<Key> keys_;
};

}  // namespace cx
