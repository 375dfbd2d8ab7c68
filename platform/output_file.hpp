// The output file: one text channel that report lines are copied into
// while the user has it open. Lines are stored as composed, control blank
// first, in code page 437, each ended by carriage return and line feed.
// A file the program opened gets every line handed to the operating system
// as it is written, so a program that is killed loses nothing already
// shown. An attached descriptor (the command line's standard output)
// collects lines and hands them over in one write at each flush(): when
// the caller asks (at a pause and at the end of a report), when enough has
// collected, and after every line when it is a terminal, on which a reader
// watches the lines come.
//
// A file the program opened never ends the program: an open that the
// system refuses returns its reason, and a write that fails closes the file
// and returns its reason, so that the caller can say so and go on on the
// screen. The program's own standard output, attached, has no screen to go
// on on: a failed write there ends the report by an exception.
#pragma once

#include <string>
#include <string_view>

namespace cx {

// Thrown when the output goes to a pipe of the program's own standard
// output whose reader has gone (`| head`): the program then ends at once,
// quietly.
struct OutputReaderGone {};

// Thrown when any other write to the program's own standard output fails
// (a full disk, an I/O error); `error` is the system's errno.
struct OutputWriteFailed {
  int error;
};

// How lines are written: the bytes as given with CR LF (the file on disk),
// CP437 turned into UTF-8 with LF, or CP437 turned into the locale's
// character set with LF (text for a Unix reader; see
// LocaleCharset::text_from_cp437).
enum class LineForm { kBytesCrLf, kUtf8Lf, kLocaleLf };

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
  // new one. Returns the system's reason when it refuses ("" when the file
  // is open). Neither waits: a FIFO without a reader is refused at once.
  std::string open_for_append(std::string_view name);
  std::string create(std::string_view name);
  // Writes to a descriptor that is already open (standard output) in the
  // given form; close() leaves the descriptor open. A write to a pipe
  // without reader throws OutputReaderGone, any other failed write
  // OutputWriteFailed.
  void attach(int fd, std::string_view name, LineForm form);
  // Writes one line (CP437 bytes, without the line end) and its CR LF.
  // When the system refuses the write (a full disk, an I/O error, a FIFO
  // whose reader has gone) the file is cut back to its last whole line,
  // closed, and the reason returned; "" when the line was written. An
  // attached descriptor throws instead (see attach).
  std::string write_line(std::string_view bytes);
  // Hands the collected lines of an attached descriptor to the system
  // (throws as write_line does); nothing to do for a file.
  void flush();
  // Closes the channel if it is open; lines still collected are dropped
  // (flush first).
  void close();

 private:
  std::string open_with(std::string_view name, int flags);
  std::string write_all(std::string_view bytes);

  int fd_ = -1;
  bool regular_ = false;  // a regular file, which can be cut back after a failed write
  bool owned_ = true;     // false: an attached descriptor, never closed here
  LineForm form_ = LineForm::kBytesCrLf;
  std::string name_;
  bool collecting_ = false;  // an attached descriptor: lines wait in pending_
  bool terminal_ = false;    // ... and it is a terminal: each line is flushed
  std::string pending_;
};

// The path a name field stands for: its trailing blanks removed.
std::string trimmed_file_name(std::string_view name);

}  // namespace cx
