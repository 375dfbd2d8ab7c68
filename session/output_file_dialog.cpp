#include "session/output_file_dialog.hpp"

#include <string>

namespace cx {
namespace {

constexpr int kNameWidth = 40;

// The name up to and including its first blank, as the status lines show it.
std::string shown_name(const std::string& name) {
  const auto blank = name.find(' ');
  return blank == std::string::npos ? name : name.substr(0, blank + 1);
}

}  // namespace

void output_file_dialog(Session& session) {
  Console& console = session.console;
  console.clear_window(0, 7, 79, 20);
  OutputFile& file = console.output();
  if (file.is_open()) {
    console.message("Output file " + shown_name(file.name()) + "closed.");
    console.message("No more data will be added until file is re - opened.");
    file.close();
  } else {
    console.show(Layout().end_line().end_line().A(" Enter name of output file: "));
    const int prompt_row = console.screen().cursor_row();
    console.show_cursor();
    const std::string name = console.read_file_name(kNameWidth);
    console.hide_cursor();
    if (name.find_first_not_of(' ') == std::string::npos) return;
    const bool existed = OutputFile::exists(name);
    const std::string refused = existed ? file.open_for_append(name) : file.create(name);
    if (!refused.empty()) {
      // Nothing is open; the reason stands where the name was typed, and
      // the pause below lets it be read before the menu comes back.
      console.clear_window(0, prompt_row, 79, prompt_row);
      console.message(std::string(existed ? "Cannot open" : "Cannot create") + " output file " +
                      trimmed_file_name(name) + ": " + refused);
    } else if (existed) {
      console.message("Output file " + shown_name(name) + "re - opened.");
      console.message("Data will be appended to bottom of file.");
    } else {
      console.message("Output file " + shown_name(name) + "created.");
    }
  }
  console.empty_line();
  console.pause();
}

}  // namespace cx
