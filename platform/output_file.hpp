// The output file: one text channel that report lines are copied into
// while the user has it open. Lines are stored as composed, control blank
// first, in code page 437, each ended by carriage return and line feed.
// Every line is handed to the operating system as it is written, so a
// program that is killed loses nothing already shown.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cx {

// A failure of the file layer that the program cannot carry on after: the
// main program restores the terminal, prints `what()` and exits non-zero.
class FatalFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown when the output goes to a pipe whose reader has gone: the
// program then ends at once, quietly.
struct OutputReaderGone {};

// How lines are written: the bytes as given with CR LF (the file on disk),
// or CP437 turned into UTF-8 with LF (text for a Unix reader).
enum class LineForm { kBytesCrLf, kUtf8Lf };

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  bool is_open() const { return fd_ >= 0; }
  // The name as typed, in its 40-character field.
  const std::string& name() const { return name_; }

  // Whether a file of this name (trailing blanks do not count) exists.
  static bool exists(std::string_view name);
  // Opens an existing file for appending after its last line, or creates a
  // new one. Throws FatalFileError when the file layer refuses.
  void open_for_append(std::string_view name);
  void create(std::string_view name);
  // Writes to a descriptor that is already open (standard output) in the
  // given form; close() leaves the descriptor open. A write to a pipe
  // without reader throws OutputReaderGone.
  void attach(int fd, std::string_view name, LineForm form);
  // Writes one line (CP437 bytes, without the line end) and its CR LF.
  void write_line(std::string_view bytes);
  // Closes the channel if it is open.
  void close();

 private:
  void open_with(std::string_view name, int flags, const char* action);

  int fd_ = -1;
  bool owned_ = true;
  LineForm form_ = LineForm::kBytesCrLf;
  std::string name_;
};

// The path a name field stands for: its trailing blanks removed.
std::string trimmed_file_name(std::string_view name);

}  // namespace cx
