// The preview's HTTP server: on the loopback addresses only, it answers GET and HEAD for its
// own few paths (the page, its state, the picture) and nothing else; no request changes
// anything. One thread serves every client from a poll loop over non-blocking sockets: a page
// waiting for the next compile holds no thread, and a slow or silent client holds up no other.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "preview/snapshot.h"

// How long each phase of a connection may last and how much the server holds for its clients.
// The defaults are serve's; a test sets its own so that it waits for none of them.
struct server_limits {
  using ms = std::chrono::milliseconds;
  // A page's wait for the next state ends with the state as it is then; the page asks again.
  ms longest_wait{5000};
  // A connection kept alive with no request, or a new one that has sent nothing yet.
  ms idle{5000};
  // A request's whole head, from its first byte, however it trickles in: a browser sends it in
  // one piece.
  ms head{3000};
  // A reply, from its first byte to its last: the largest picture takes milliseconds on loopback.
  ms reply{10000};
  // After a refusal, what the client still sends is read and dropped for this long, so that it
  // reads the refusal rather than a reset.
  ms drain{1000};
  // A new connection is never ended to make room for another before its first request is read,
  // nor within this time of its accepting: its client may not have sent the request yet. After
  // it, one that has sent nothing or only part of a head is a silent client's and may go.
  ms first_request{25};
  // The connections held at once from one client address, and in all. Every client is on this
  // machine: a browser holds six at most per host name, and each of its tabs one waiting
  // request. Beyond them the connection doing least gives way; while none may, the newcomers
  // wait to be accepted.
  size_t most_per_address = 128;
  size_t most_in_all = 256;
  // The most the system holds for sending to all clients together, each connection having an
  // equal share: a client that does not read is written no more once its share waits for it,
  // nor are its next requests read. A share below the loopback's segment of 64 KB would slow
  // every reply to a crawl of delayed acknowledgements.
  size_t most_unsent = 32 * 1024 * 1024;
  // With no descriptor left for a new connection and none that may give way, the waiting ones
  // are left in the queue this long rather than polled for in a busy loop.
  ms accept_pause{100};
};

class preview_server {
 public:
  explicit preview_server(snapshot_store& store, const server_limits& limits = {});
  ~preview_server();
  preview_server(const preview_server&) = delete;
  preview_server& operator=(const preview_server&) = delete;

  // Listens on 127.0.0.1 and, where the machine has it, ::1, at `port` (0: a free one). False,
  // with `error` saying why, when 127.0.0.1 cannot be had.
  bool start(int port, std::string& error);
  int port() const;
  // Closes every connection and stops listening, at once, whatever the clients are doing.
  void stop();

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};
