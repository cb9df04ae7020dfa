// The preview server's reading of what a client sends, fed arbitrary bytes: the request heads
// at the start read one after another as pipelined requests are, each within the limits, and
// each answered as the server would answer it. A head read past its bytes or the limits, a
// reply head with a blank line inside, or any crash aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "preview/http_message.h"
#include "preview/routes.h"
#include "preview/snapshot.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "http_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static snapshot_store store;
  static preview_routes routes(store);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (;;) {
    const head_reading h = read_request_head(rest);
    if (h.what != head_reading::outcome::complete) break;
    if (h.length == 0 || h.length > rest.size() || h.length > max_head_bytes)
      broken("a head longer than what was sent or than the limit");
    const http_request& request = h.request;
    if (request.path.empty() || request.path.front() != '/') broken("a path not from the root");
    if (request.headers.size() > max_header_lines) broken("more header lines than the limit");
    const bool keep = request.keep_alive() && !request.has_body();
    (void)query_value(request.query, "since");
    long wait_since = -1;
    const http_reply reply = routes.answer(request, 8417, wait_since);
    const std::string head = reply_head(reply, keep);
    if (head.find("\r\n\r\n") != head.size() - 4) broken("a reply head with a blank line inside");
    rest.remove_prefix(h.length);
  }
  return 0;
}
