// Where the engine and the catalog loader write their one-line refusals
// ("Julian Date before first allowed date.", "Error at record ...").
// The console implements it; a computation run without a screen (a
// benchmark, a cross-check) may pass a sink that counts or drops them.
#pragma once

#include <string_view>

namespace cx {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // One free-format line: shown from screen column 0, never copied to the
  // output file. `text` is code-page-437 bytes without the control blank.
  virtual void message(std::string_view text) = 0;
  // An empty free-format line.
  virtual void empty_line() = 0;
};

// Drops every message; counts them so a test can still see that one came.
class SilentSink final : public MessageSink {
 public:
  void message(std::string_view) override { ++messages; }
  void empty_line() override {}
  int messages = 0;
};

}  // namespace cx
