#include "preview/server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/socket.h"
#include "preview/http_message.h"
#include "preview/routes.h"

namespace {

using clock_type = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The longest wait with nothing due: a bound, not a tick.
constexpr milliseconds kLongestSleep{1000};

enum class phase {
  idle,     // waiting for a request
  reading,  // a request's head is coming
  waiting,  // a request for the state waits for the next publication
  sending,  // a reply is going out
  draining  // the reply is out and the connection ends: input is dropped until the client closes
};

struct connection {
  native_socket socket = no_socket;
  std::string address;  // the client's, for the limit per address
  phase now = phase::idle;
  clock_type::time_point accepted;
  clock_type::time_point since;  // when the phase began
  std::string received;          // at most a head's worth: nothing more is read before a reply
  long wait_since = 0;           // the version a waiting page has
  std::string head;              // the reply going out: its head, then its body
  std::shared_ptr<const std::string> body;
  size_t sent = 0;
  bool keep = false;       // the connection stays open once the reply is out
  bool answered = false;   // a request of it was read whole
  bool gone = false;       // closed; dropped from the list at the end of the turn
};

}  // namespace

struct preview_server::impl {
  impl(snapshot_store& s, const server_limits& l) : store(s), routes(s), limits(l) {}

  snapshot_store& store;
  preview_routes routes;
  server_limits limits;
  int port = 0;
  std::vector<native_socket> listeners;  // 127.0.0.1 first, then ::1 when it binds
  socket_waker waker;                    // wakes the loop: news, or stop
  std::atomic<bool> stopping{false};
  std::thread thread;
  std::vector<connection> connections;
  clock_type::time_point accept_after;  // no accept before: none could make room

  clock_type::time_point deadline(const connection& c) const {
    switch (c.now) {
      case phase::idle: return c.since + limits.idle;
      case phase::reading: return c.since + limits.head;
      case phase::waiting: return c.since + limits.longest_wait;
      case phase::sending: return c.since + limits.reply;
      case phase::draining: return c.since + limits.drain;
    }
    return c.since;
  }

  // Until its first request is read, and for a moment after its accepting, a connection may
  // hold a request on its way: ending it would lose the request and reset its client.
  bool may_give_way(const connection& c, clock_type::time_point now) const {
    if (c.gone || c.now == phase::sending) return false;
    return c.answered || now >= c.accepted + limits.first_request;
  }

  void run() {
    while (!stopping.load()) {
      std::vector<socket_wait> polled;
      polled.push_back({waker.waitable()});
      const auto before = clock_type::now();
      clock_type::time_point due = before + kLongestSleep;
      if (before >= accept_after)
        for (native_socket l : listeners) polled.push_back({l});
      else
        due = std::min(due, accept_after);
      const size_t first = polled.size();
      std::vector<size_t> which;  // the connection behind each polled socket from `first` on
      for (size_t i = 0; i < connections.size(); ++i) {
        const connection& c = connections[i];
        due = std::min(due, deadline(c));
        polled.push_back({c.socket, c.now == phase::sending});
        which.push_back(i);
      }
      const auto sleep = std::chrono::ceil<milliseconds>(due - clock_type::now());
      if (!wait_for_sockets(polled, static_cast<int>(std::max<milliseconds::rep>(0, sleep.count())))) break;
      if (polled[0].ready) waker.drain();
      for (size_t i = 1; i < first; ++i)
        if (polled[i].ready) accept_all(polled[i].socket);
      for (size_t k = 0; k < which.size(); ++k) {
        connection& c = connections[which[k]];
        // A connection ended this turn may have left its socket's number to a new one.
        if (!polled[first + k].ready || c.gone) continue;
        if (c.now == phase::sending)
          advance(c);
        else
          receive(c);
      }
      const auto now = clock_type::now();
      for (connection& c : connections) {
        if (c.gone) continue;
        if (c.now == phase::waiting && (routes.news_for(c.wait_since) || now >= deadline(c))) {
          reply(c, routes.state(), c.keep, false);
          advance(c);
        } else if (now >= deadline(c)) {
          end(c);
        }
      }
      std::erase_if(connections, [](const connection& c) { return c.gone; });
    }
    for (connection& c : connections) end(c);
    connections.clear();
  }

  void accept_all(native_socket listener) {
    bool gave_way = false;
    for (;;) {
      // Already one over the limit for all, and none may give way: the newcomers wait in the
      // system's queue until one may.
      if (held_from(nullptr) > limits.most_in_all && !give_way(nullptr)) {
        accept_after = next_give_way(clock_type::now());
        return;
      }
      connection c;
      bool exhausted = false;
      c.socket = accept_connection(listener, c.address, exhausted);
      const auto now = clock_type::now();
      if (c.socket == no_socket) {
        // No descriptor left, which the system says whether or not a newcomer waits: the
        // connection doing least gives its own to one that does, once; else the newcomers
        // wait in the queue a while.
        if (!exhausted || !someone_waits(listener)) return;
        if (!gave_way && give_way(nullptr)) {
          gave_way = true;
          continue;
        }
        accept_after = now + limits.accept_pause;
        return;
      }
      gave_way = false;
      // Each connection's share of what the system holds for all: a client that does not read
      // is written no more once its share waits, and its next requests are not read meanwhile.
      limit_send_buffer(c.socket, limits.most_unsent / std::max<size_t>(1, limits.most_in_all));
      c.accepted = c.since = now;
      const bool room = make_room(c.address);
      connections.push_back(std::move(c));
      if (!room) {
        // None may give way yet: this one is kept, one over the limit, and the next wait to be
        // accepted until one may. Beyond that an address is refused in words, not with a reset.
        connection& kept = connections.back();
        if (held_from(&kept.address) > limits.most_per_address + 1) {
          reply(kept, text_reply(503, "too many connections from this address\n"), false, false);
          advance(kept);
        }
        accept_after = next_give_way(now);
        return;
      }
    }
  }

  // The connections held (from `address`, when given).
  size_t held_from(const std::string* address) const {
    return static_cast<size_t>(std::count_if(
        connections.begin(), connections.end(),
        [&](const connection& c) { return !c.gone && (!address || c.address == *address); }));
  }

  static bool someone_waits(native_socket listener) {
    std::vector<socket_wait> wait{{listener}};
    return wait_for_sockets(wait, 0) && wait[0].ready;
  }

  // Below the limits for one more connection from `address`, ending one when it must.
  bool make_room(const std::string& address) {
    const size_t same = held_from(&address);
    if (held_from(nullptr) < limits.most_in_all && same < limits.most_per_address) return true;
    return give_way(same >= limits.most_per_address ? &address : nullptr);
  }

  // Ends the connection (from `address`, when given) that has waited longest doing least: one
  // drained or kept alive with nothing to do, else a waiting page (answered now), else a silent
  // or slow client's. One whose client sent a request meanwhile is served instead. False when
  // none may go.
  bool give_way(const std::string* address) {
    auto rank = [](const connection& c) {
      switch (c.now) {
        case phase::draining: return 0;
        case phase::idle: return c.answered ? 1 : 3;
        case phase::waiting: return 2;
        default: return 3;
      }
    };
    for (size_t tries = 0; tries <= connections.size(); ++tries) {
      const auto now = clock_type::now();
      connection* victim = nullptr;
      for (connection& c : connections) {
        if (!may_give_way(c, now) || (address && c.address != *address)) continue;
        if (!victim || rank(c) < rank(*victim) ||
            (rank(c) == rank(*victim) && c.since < victim->since))
          victim = &c;
      }
      if (!victim) return false;
      if (victim->now == phase::waiting) {
        reply(*victim, routes.state(), false, false);
        advance(*victim);
        if (victim->now == phase::sending) continue;  // still going out: it keeps its place
      } else if (victim->now != phase::draining && receive(*victim)) {
        if (victim->gone) return true;  // its client had closed
        continue;                       // it sent more: served, or looked at again
      }
      end(*victim);
      return true;
    }
    return false;
  }

  // When a connection may next give way to a newcomer: once the youngest protection ends, or
  // after a pause when only replies are going out.
  clock_type::time_point next_give_way(clock_type::time_point now) const {
    clock_type::time_point soonest = now + limits.accept_pause;
    for (const connection& c : connections)
      if (!c.gone && c.now != phase::sending && !c.answered)
        soonest = std::min(soonest, c.accepted + limits.first_request);
    return std::max(soonest, now + milliseconds(1));
  }

  // Reads what the client sent and moves the connection on; true when bytes came or the
  // connection ended.
  bool receive(connection& c) {
    char bytes[max_head_bytes];
    const std::ptrdiff_t n = receive_some(c.socket, bytes, sizeof bytes);
    if (n == socket_would_block) return false;
    if (n <= 0) {
      end(c);  // the client closed, or the connection broke
      return true;
    }
    if (c.now == phase::draining) return true;
    c.received.append(bytes, static_cast<size_t>(n));
    if (c.now == phase::waiting) {
      // A next request sent behind a waiting one is kept for later, up to a head's worth.
      if (c.received.size() > max_head_bytes) end(c);
      return true;
    }
    advance(c);
    return true;
  }

  // Moves `c` on as far as it can go now: sends what the socket takes, then answers the next
  // request it sent, if any, once the reply before it is out.
  void advance(connection& c) {
    while (!c.gone) {
      if (c.now == phase::sending) {
        send_more(c);
        if (c.now == phase::sending) return;
      } else if ((c.now == phase::idle || c.now == phase::reading) && !c.received.empty()) {
        if (!serve_received(c)) return;
      } else {
        return;
      }
    }
  }

  // Answers the request at the start of what `c` sent: true once a reply is set to go out,
  // false while its head is not whole or it waits for news.
  bool serve_received(connection& c) {
    const head_reading h = read_request_head(c.received);
    switch (h.what) {
      case head_reading::outcome::partial:
        if (c.now == phase::idle) {
          c.now = phase::reading;  // the whole head is due within the head limit from now
          c.since = clock_type::now();
        }
        return false;
      case head_reading::outcome::too_large:
        reply(c, text_reply(431, "request head too large\n"), false, false);
        return true;
      case head_reading::outcome::bad:
        reply(c, text_reply(400, "bad request\n"), false, false);
        return true;
      case head_reading::outcome::complete:
        break;
    }
    c.received.erase(0, h.length);
    c.answered = true;
    const http_request& request = h.request;
    const bool keep = request.keep_alive() && !request.has_body();
    long wait_since = -1;
    http_reply r = routes.answer(request, port, wait_since);
    if (wait_since >= 0) {
      c.now = phase::waiting;
      c.since = clock_type::now();
      c.wait_since = wait_since;
      c.keep = keep;
      return false;
    }
    reply(c, std::move(r), keep, request.method == "HEAD");
    return true;
  }
  void reply(connection& c, http_reply r, bool keep, bool head_only) {
    c.head = reply_head(r, keep);
    c.body = head_only ? nullptr : std::move(r.body);
    c.sent = 0;
    c.keep = keep;
    c.now = phase::sending;
    c.since = clock_type::now();
  }

  void send_more(connection& c) {
    const size_t body_size = c.body ? c.body->size() : 0;
    while (c.sent < c.head.size() + body_size) {
      std::string_view head, body;
      if (c.sent < c.head.size()) head = std::string_view(c.head).substr(c.sent);
      const size_t into_body = c.sent > c.head.size() ? c.sent - c.head.size() : 0;
      if (body_size > into_body) body = std::string_view(*c.body).substr(into_body);
      const std::ptrdiff_t n = send_some(c.socket, head, body);
      if (n == socket_would_block) return;
      if (n <= 0) {
        end(c);
        return;
      }
      c.sent += static_cast<size_t>(n);
    }
    c.head.clear();
    c.body.reset();
    c.sent = 0;
    c.since = clock_type::now();
    if (!c.keep) {
      // Half-closed: the client reads the whole reply, then its close ends the drain.
      shut_down(c.socket);
      c.received.clear();
      c.now = phase::draining;
      return;
    }
    c.now = phase::idle;
  }

  void end(connection& c) {
    if (c.gone) return;
    close_socket(c.socket);
    c.gone = true;
    c.received.clear();
    c.body.reset();
  }
};

preview_server::preview_server(snapshot_store& store, const server_limits& limits)
    : impl_(std::make_unique<impl>(store, limits)) {}

preview_server::~preview_server() { stop(); }

bool preview_server::start(int port, std::string& error) {
  stop();
  std::vector<native_socket>& listeners = impl_->listeners;
  auto give_up = [&](const std::string& why) {
    error = why;
    for (native_socket l : listeners) close_socket(l);
    listeners.clear();
    return false;
  };
  for (const char* host : {"127.0.0.1", "::1"}) {
    const bool first = listeners.empty();
    const int at = first ? port : impl_->port;
    socket_failure failure;
    const native_socket s = listen_on_loopback(!first, at, failure);
    if (s == no_socket) {
      // No ::1 on this machine: 127.0.0.1 alone. But ::1's port held by another program would
      // let "localhost" reach that program: then this port will not do.
      if (!first && !failure.address_in_use) continue;
      return give_up(std::string("cannot listen on ") + host + " port " + std::to_string(at) +
                     ": " + failure.words);
    }
    listeners.push_back(s);
    if (first) impl_->port = bound_port(s);
  }
  if (socket_failure failure; !impl_->waker.open(failure))
    return give_up("cannot make the server's wake-up: " + failure.words);
  impl_->stopping = false;
  impl* self = impl_.get();
  impl_->store.on_change([self](long) { self->waker.wake(); });
  impl_->thread = std::thread([self] { self->run(); });
  return true;
}

int preview_server::port() const { return impl_->port; }

void preview_server::stop() {
  if (!impl_->thread.joinable()) return;
  impl_->store.on_change({});
  impl_->stopping = true;
  impl_->waker.wake();
  impl_->thread.join();
  for (native_socket l : impl_->listeners) close_socket(l);
  impl_->listeners.clear();
  impl_->waker.close();
}
