// libFuzzer target: arbitrary bytes as what a terminal sends, decoded into
// key presses, once as a whole input and once as it arrives from a terminal
// in reads of 1 to 16 bytes (the first byte chooses), with expire() when
// the bytes end. Both give the same keys; either way the decoder ends,
// uses at least one byte per key, holds nothing at the end, and gives only
// PC key codes.
// Build and run: .ci/fuzz.sh
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/key_decoder.hpp"

namespace {

// Every key is a character of code page 437 or a key with a scan code.
bool is_pc_key(const cx::Key& key) { return key.character <= 0xFF && key.scan <= 0xFF; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t read_size = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<cx::Key> whole = cx::decode_keys(bytes);

  cx::KeyDecoder decoder;
  std::vector<cx::Key> in_reads;
  for (std::size_t at = 0; at < bytes.size(); at += read_size) {
    decoder.feed(bytes.substr(at, read_size));
    // Each key uses at least one byte: the loop ends.
    while (auto key = decoder.next()) in_reads.push_back(*key);
  }
  for (std::size_t guard = 0; decoder.pending() && guard <= bytes.size(); ++guard) {
    if (auto key = decoder.expire()) in_reads.push_back(*key);
    while (auto key = decoder.next()) in_reads.push_back(*key);
  }
  if (decoder.pending()) std::abort();
  // How the bytes arrive changes nothing: no sequence is cut at a read.
  if (whole != in_reads) std::abort();
  if (whole.size() > bytes.size() || in_reads.size() > bytes.size()) std::abort();
  for (const std::vector<cx::Key>* keys : {&whole, static_cast<const std::vector<cx::Key>*>(&in_reads)}) {
    for (const cx::Key& key : *keys) {
      if (!is_pc_key(key)) std::abort();
    }
  }
  return 0;
}
