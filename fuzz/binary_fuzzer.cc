// The binary decoders fed arbitrary bytes, as inspect, render and timetable read the files a
// user gives them: each decoding either fails with a fault placed within the bytes, or gives
// what encodes back to the very same bytes. Anything else aborts.
//
// The input's first byte chooses the file, modulo 3: 0 the track cells, 1 the scenario records,
// 2 the route plan; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "binary/binary_decoding.h"
#include "binary/binary_encoding.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "binary_fuzzer: %s\n", what);
  std::abort();
}

std::string encoded_again(int file, std::string_view bytes) {
  byte_buffer out;
  switch (file) {
    case 0:
      encode_array(out, decode_cells(bytes));
      break;
    case 1:
      encode_array(out, decode_records(bytes));
      break;
    default: {
      const route_plan_table plan = decode_plan(bytes);
      if (!plan.exists() || plan.entry_count() != 2 * (static_cast<size_t>(plan.upper) + 1))
        broken("a plan whose entries are not an x and a y for every metre");
      for (size_t i = 0; i < plan.entry_count(); ++i) out.variant({plan.types[i], plan.values[i]});
    }
  }
  return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (encoded_again(data[0] % 3, bytes) != bytes) broken("decoded bytes that encode to others");
  } catch (const decoding_fault& fault) {
    if (fault.offset > bytes.size()) broken("a fault placed past the end of the file");
    if (fault.message.empty()) broken("a fault that says nothing");
  }
  return 0;
}
