#include "preview/server.h"

#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#ifdef __linux__
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/socket.h"
#include "preview/http_message.h"
#include "preview/page.h"
#include "preview/routes.h"
#include "testing/loopback_client.h"
#include "testing/server_load.h"

namespace {

using namespace std::chrono_literals;
using reply = http_answer;

std::string get(const std::string& path, const std::string& host,
                const std::string& method = "GET") {
  return request_for(path, host, method, "Connection: close\r\n");
}

// serve's limits, but a head is cut within 300 ms rather than 3 s.
server_limits quick_limits() {
  server_limits limits;
  limits.head = 300ms;
  return limits;
}

class PreviewServer : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server.start(0, error)) << error;
    port = server.port();
    ASSERT_GT(port, 0);
    self = "127.0.0.1:" + std::to_string(port);
  }
  snapshot_store store;
  preview_server server{store, quick_limits()};
  int port = 0;
  std::string self;
};

TEST(AllowedHost, OnlyTheLoopbackNamesWithNoPortOrOurs) {
  const struct {
    const char* host;
    bool allowed;
  } cases[] = {
      {"localhost", true},          {"localhost:8417", true},   {"127.0.0.1", true},
      {"127.0.0.1:8417", true},     {"[::1]", true},            {"[::1]:8417", true},
      {"localhost:8418", false},    {"127.0.0.1:80", false},    {"localhost:", false},
      {"evil.example", false},      {"localhost.evil.example", false},
      {"127.0.0.1.nip.example", false}, {"127.0.0.2", false},  {"::1", false},
      {"LOCALHOST.", false},        {"", false},                {"localhost:8417x", false},
      // Host names are the same in any case.
      {"LOCALHOST", true},          {"LocalHost:8417", true},   {"LOCALHOST:8418", false},
  };
  for (const auto& c : cases) EXPECT_EQ(allowed_host(c.host, 8417), c.allowed) << c.host;
}

TEST_F(PreviewServer, ServesThePageAndRefusesOtherHostsAndMethods) {
  const struct {
    std::string request;
    int status;
  } cases[] = {
      {get("/", self), 200},
      {get("/", "localhost:" + std::to_string(port)), 200},
      {get("/", "localhost"), 200},
      {get("/", "LOCALHOST:" + std::to_string(port)), 200},
      {get("/page.js", "[::1]:" + std::to_string(port)), 200},
      {get("/page.css", self), 200},
      {get("/state", self), 200},
      // A page elsewhere reaching us through a name rebound to 127.0.0.1.
      {get("/", "attacker.example:" + std::to_string(port)), 403},
      {get("/state", "attacker.example"), 403},
      {get("/picture.svg", "127.0.0.1:1"), 403},
      {get("/", ""), 403},
      // Nothing changes anything.
      {get("/", self, "POST"), 405},
      {get("/state", self, "PUT"), 405},
      {get("/state", self, "DELETE"), 405},
  };
  for (const auto& c : cases) {
    reply r = ask(port, c.request);
    EXPECT_EQ(r.status, c.status) << c.request;
    if (c.status == 403) {
      EXPECT_EQ(r.body.find("<script"), std::string::npos) << c.request;
    }
  }
  reply page = ask(port, get("/", self));
  EXPECT_NE(page.body.find("<script src=\"/page.js\">"), std::string::npos);
  EXPECT_NE(page.head.find("Content-Type: text/html"), std::string::npos);
}

TEST_F(PreviewServer, AnyOtherPathIsNotFoundAndNeverAFileFromDisk) {
  for (const char* path :
       {"/etc/passwd", "/../etc/passwd", "/../../../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
        "/picture.svg/../../etc/passwd", "/state/", "/page.js%00", "/index.html",
        "/%2fetc%2fpasswd", "//etc/passwd", "/page.js/..", "/preview/page.js",
        "/CMakeLists.txt"}) {
    reply r = ask(port, get(path, self));
    EXPECT_TRUE(r.status == 404 || r.status == 400) << path << ": " << r.status;
    EXPECT_EQ(r.body.find("root:"), std::string::npos) << path;
    EXPECT_EQ(r.body.find("project("), std::string::npos) << path;
  }
}

TEST_F(PreviewServer, FollowsThePublishedSnapshots) {
  EXPECT_EQ(ask(port, get("/picture.svg", self)).status, 404);  // no picture yet
  compile_outcome o;
  o.picture = std::make_shared<const std::string>("<svg>first</svg>");
  o.summary = "R_1: fine";
  store.publish(o);
  reply svg = ask(port, get("/picture.svg", self));
  EXPECT_EQ(svg.status, 200);
  EXPECT_EQ(svg.body, "<svg>first</svg>");
  EXPECT_NE(svg.head.find("image/svg+xml"), std::string::npos);
  auto state = nlohmann::json::parse(ask(port, get("/state", self)).body);
  EXPECT_EQ(state["version"], 1);
  EXPECT_EQ(state["summary"], "R_1: fine");

  // A waiting request returns with the next publication, not before.
  std::thread publisher([&] {
    std::this_thread::sleep_for(100ms);
    compile_outcome next;
    next.errors = 1;
    store.publish(next);
  });
  const auto start = std::chrono::steady_clock::now();
  state = nlohmann::json::parse(ask(port, get("/state?since=1", self)).body);
  const auto waited = std::chrono::steady_clock::now() - start;
  publisher.join();
  EXPECT_EQ(state["version"], 2);
  EXPECT_EQ(state["stale"], true);
  EXPECT_GE(waited, 90ms);
  EXPECT_LT(waited, 3000ms);
  EXPECT_EQ(ask(port, get("/picture.svg", self)).body, "<svg>first</svg>");  // the last good one
}

TEST_F(PreviewServer, SendsTheStateAndThePictureUncompressed) {
  compile_outcome o;
  o.picture = std::make_shared<const std::string>("<svg>" + std::string(20000, 'x') + "</svg>");
  store.publish(o);
  for (const char* path : {"/picture.svg", "/state"}) {
    reply r = ask(port, "GET " + std::string(path) + " HTTP/1.1\r\nHost: " + self +
                            "\r\nAccept-Encoding: gzip, deflate, br\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(r.status, 200) << path;
    EXPECT_EQ(r.head.find("Content-Encoding"), std::string::npos) << path << ":\n" << r.head;
  }
  EXPECT_EQ(ask(port, get("/picture.svg", self)).body, *o.picture);
}

TEST_F(PreviewServer, AnswersOnIpv6LoopbackWhereTheMachineHasIt) {
  socket_failure failure;
  const native_socket probe = listen_on_loopback(true, 0, failure);
  if (probe == no_socket) GTEST_SKIP() << "no ::1 here: " << failure.words;
  close_socket(probe);
  reply r = ask(port, get("/", "[::1]:" + std::to_string(port)), true);
  EXPECT_EQ(r.status, 200);
}

TEST(PreviewServerPort, APortInUseIsAClearRefusal) {
  snapshot_store store;
  preview_server first(store);
  std::string error;
  ASSERT_TRUE(first.start(0, error)) << error;
  snapshot_store other_store;
  preview_server second(other_store);
  EXPECT_FALSE(second.start(first.port(), error));
  const std::string said = "cannot listen on 127.0.0.1 port " + std::to_string(first.port()) + ": ";
  EXPECT_EQ(error.substr(0, said.size()), said) << error;
  // The system's words for a port in use, not a code without them.
#ifdef _WIN32
  EXPECT_EQ(error.substr(said.size()),
            "Only one usage of each socket address (protocol/network address/port) is normally "
            "permitted")
      << error;
#else
  EXPECT_EQ(error.substr(said.size()), "Address already in use") << error;
#endif
}

// Another program holding the port on ::1 alone would answer "localhost": that port is refused.
TEST(PreviewServerPort, APortTakenOnIpv6LoopbackIsRefusedToo) {
  socket_failure failure;
  const native_socket holder = listen_on_loopback(true, 0, failure);
  if (holder == no_socket) GTEST_SKIP() << "no ::1 here: " << failure.words;
  const int port = bound_port(holder);

  snapshot_store store;
  preview_server server(store);
  std::string error;
  EXPECT_FALSE(server.start(port, error));
  EXPECT_NE(error.find("::1 port " + std::to_string(port)), std::string::npos) << error;
  close_socket(holder);
}

// A plain GET, timed from connecting to the last byte of the reply.
std::chrono::milliseconds time_to_answer(int port, const std::string& self, int& status) {
  const auto start = std::chrono::steady_clock::now();
  status = ask(port, get("/page.css", self)).status;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// Connections held open by a test, closed at its end.
struct held_connections {
  std::vector<native_socket> sockets;
  ~held_connections() {
    for (native_socket s : sockets) close_socket(s);
  }
  void open(int port, const std::string& bytes) {
    const native_socket s = connect_loopback(port);
    if (s == no_socket) return;
    if (!bytes.empty()) send_all(s, bytes);
    sockets.push_back(s);
  }
};

// Whatever the clients do, a page gets its answer at once, and the server stops at once.
TEST_F(PreviewServer, AnswersAtOnceWhateverOtherClientsDo) {
  compile_outcome o;
  o.picture = std::make_shared<const std::string>("<svg/>");
  store.publish(o);
  const std::string waiting = request_for("/state?since=1", self);
  const std::string slow = "GET / HTTP/1.1\r\nHost: " + self + "\r\nX-Slow: 1\r\n";
  held_connections held;
  const struct {
    const char* what;
    std::function<void()> clients;
  } cases[] = {
      {"50 pages waiting for news and 10 clients sending a head slowly",
       [&] {
         for (int i = 0; i < 50; ++i) held.open(port, waiting);
         for (int i = 0; i < 10; ++i) held.open(port, slow);
       }},
      {"100 waiting pages opened and closed at once",
       [&] {
         held_connections gone;
         for (int i = 0; i < 100; ++i) gone.open(port, waiting);
       }},
      {"200 clients that asked and left without reading",
       [&] {
         held_connections gone;
         for (int i = 0; i < 200; ++i) gone.open(port, get("/picture.svg", self));
       }},
      {"300 connections that say nothing, beyond the limits", [&] {
         for (int i = 0; i < 300; ++i) held.open(port, "");
       }},
  };
  // A stalled server takes seconds; a busy one well under the bound. Wine's sockets, with the
  // suite's other tests beside them, are slower by some ten times.
#ifdef _WIN32
  const auto bound = 1000ms;
#else
  const auto bound = 100ms;
#endif
  for (const auto& c : cases) {
    c.clients();
    int status = 0;
    const auto took = time_to_answer(port, self, status);
    EXPECT_EQ(status, 200) << c.what;
    EXPECT_LT(took, bound) << c.what;
    std::cout << c.what << ": a GET answered in " << took.count() << " ms\n";
  }
  const auto start = std::chrono::steady_clock::now();
  server.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// However it trickles, a head must come whole within a few seconds of its first byte.
TEST_F(PreviewServer, CutsAClientThatSendsItsHeadALineAtATime) {
  loopback_connection slow(port);
  ASSERT_TRUE(slow.send("GET / HTTP/1.1\r\nHost: " + self + "\r\n"));
  const auto start = std::chrono::steady_clock::now();
  bool cut = false;
  for (int line = 0; line < 40 && !cut; ++line) {
    cut = !slow.send("X-Line-" + std::to_string(line) + ": 1\r\n") || slow.closed_within(250);
  }
  EXPECT_TRUE(cut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // Never the page: the head was never whole.
  EXPECT_NE(slow.next_reply().status, 200);
}

// Header lines one by one, as a client sends them while the server reads.
std::string many_headers(size_t count, size_t value_size = 1) {
  std::string s;
  for (size_t i = 0; i < count; ++i)
    s += "X-" + std::to_string(i) + ": " + std::string(value_size, 'v') + "\r\n";
  return s;
}

TEST_F(PreviewServer, RefusesAHeadTooLargeOrWithTooManyLines) {
  const struct {
    const char* what;
    std::string headers;
    int status;
  } cases[] = {
      {"200,000 header lines", many_headers(200000), 431},
      {"101 header lines", many_headers(max_header_lines), 431},  // with Host
      {"100 header lines", many_headers(max_header_lines - 1), 200},
      {"one header of 17 KB", many_headers(1, 17 * 1024), 431},
      {"15 KB of headers", many_headers(15, 1000), 200},
  };
  for (const auto& c : cases) {
    loopback_connection client(port);
    ASSERT_TRUE(client.connected());
    const std::string request = request_for("/", self, "GET", c.headers);
    // Sent while the reply is read: the server answers before the client is done sending.
    std::thread sender([&] { client.send(request); });
    reply r = client.next_reply();
    shut_down(client.socket(), true);
    sender.join();
    EXPECT_EQ(r.status, c.status) << c.what;
    if (c.status == 200) {
      EXPECT_EQ(r.body, preview_page_html) << c.what;
    }
  }
}

TEST_F(PreviewServer, IgnoresRangesAndSendsTheWholeBodyOnce) {
  compile_outcome o;
  o.picture = std::make_shared<const std::string>("<svg>" + std::string(100000, 'x') + "</svg>");
  store.publish(o);
  std::string ranges = "bytes=0-";
  for (int i = 1; i < 2700; ++i) ranges += ",0-";
  ASSERT_GT(ranges.size(), 8000u);
  for (const auto& [path, body] : {std::pair<std::string, std::string>{"/", preview_page_html},
                                   {"/picture.svg", *o.picture}}) {
    for (const std::string& range : {ranges, std::string("bytes=5-10")}) {
      reply r = ask(port, request_for(path, self, "GET",
                                      "Range: " + range + "\r\nConnection: close\r\n"));
      EXPECT_EQ(r.status, 200) << path;
      EXPECT_EQ(r.body.size(), body.size()) << path;
      EXPECT_EQ(r.body, body) << path;
    }
  }
}

TEST_F(PreviewServer, KeepsTheConnectionForTheNextRequests) {
  loopback_connection client(port);
  // Three requests in one piece: three replies in order; a HEAD tells the length it leaves out.
  ASSERT_TRUE(client.send(request_for("/page.js", self) + request_for("/", self, "HEAD") +
                          request_for("/page.css", self)));
  reply script = client.next_reply();
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.body, preview_page_script);
  reply head = client.next_reply(true);
  EXPECT_EQ(head.status, 200);
  EXPECT_NE(head.head.find("Content-Length: " + std::to_string(std::string(preview_page_html).size())),
            std::string::npos);
  EXPECT_NE(head.head.find("Content-Type: text/html"), std::string::npos);
  reply style = client.next_reply();
  EXPECT_EQ(style.status, 200);
  EXPECT_EQ(style.body, preview_page_style);
  // A waiting request on the same connection is answered by the next publication.
  ASSERT_TRUE(client.send(request_for("/state?since=0", self)));
  EXPECT_FALSE(client.stirs_within(100));
  store.publish(compile_outcome{});
  EXPECT_EQ(nlohmann::json::parse(client.next_reply().body)["version"], 1);
  // A request that is not HTTP: 400, and the connection ends.
  ASSERT_TRUE(client.send("HELLO\r\n\r\n"));
  EXPECT_EQ(client.next_reply().status, 400);
  EXPECT_TRUE(client.closed_within(1000));
}

// Pages waiting fill the limit for their address. A client that has connected and not yet sent
// its request keeps its place when the next newcomer needs one: the pages give way instead,
// answered at once.
TEST(PreviewServerLimits, ANewcomerNeverTakesThePlaceOfAConnectionNotYetRead) {
  snapshot_store store;
  server_limits limits;
  limits.most_per_address = 4;
  limits.first_request = 10s;
  preview_server server(store, limits);
  std::string error;
  ASSERT_TRUE(server.start(0, error)) << error;
  const int port = server.port();
  const std::string self = "127.0.0.1:" + std::to_string(port);
  std::vector<std::unique_ptr<loopback_connection>> pages;
  for (int i = 0; i < 4; ++i) {
    pages.push_back(std::make_unique<loopback_connection>(port));
    // A first request answered: the page is the server's to end from here on.
    ASSERT_TRUE(pages.back()->send(request_for("/page.css", self)));
    ASSERT_EQ(pages.back()->next_reply().status, 200);
    ASSERT_TRUE(pages.back()->send(request_for("/state?since=0", self)));
  }
  loopback_connection quiet(port);
  loopback_connection asking(port);
  ASSERT_TRUE(asking.send(get("/page.css", self)));
  EXPECT_EQ(asking.next_reply().status, 200);
  ASSERT_TRUE(quiet.send(get("/page.js", self)));
  EXPECT_EQ(quiet.next_reply().body, preview_page_script);
  // Every page has its state: those that gave way at once, the others with the news.
  store.publish(compile_outcome{});
  int answered = 0;
  for (auto& page : pages) answered += page->next_reply().status == 200;
  EXPECT_EQ(answered, 4);
}

// With no other connection that may give way, one not yet read is kept, one over the limit,
// rather than ended under its client's request; beyond that a newcomer is refused in words.
TEST(PreviewServerLimits, ConnectionsNotYetReadAreKeptWhenNoneMayGiveWay) {
  snapshot_store store;
  server_limits limits;
  limits.most_per_address = 2;
  limits.first_request = 10s;
  preview_server server(store, limits);
  std::string error;
  ASSERT_TRUE(server.start(0, error)) << error;
  const int port = server.port();
  const std::string self = "127.0.0.1:" + std::to_string(port);
  loopback_connection first(port), second(port), third(port), refused(port);
  ASSERT_TRUE(refused.send(get("/page.css", self)));
  const http_answer no = refused.next_reply();
  EXPECT_EQ(no.status, 503);
  EXPECT_EQ(no.body, "too many connections from this address\n");
  for (loopback_connection* c : {&first, &second, &third}) {
    ASSERT_TRUE(c->send(get("/page.js", self)));
    EXPECT_EQ(c->next_reply().body, preview_page_script);
  }
}

#ifdef __linux__
// A connection with a receive buffer of 4 KB, as a client that means never to read would make.
native_socket connect_with_small_window(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int small = 4096;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close_socket(fd);
    return no_socket;
  }
  return fd;
}

// What waits for clients that never read stays within their shares of the bound for all, while
// a client that reads gets every reply whole and a GET is answered.
TEST(PreviewServerLimits, ClientsThatDoNotReadAreWrittenNoMoreThanTheirShare) {
  snapshot_store store;
  compile_outcome o;
  o.picture = std::make_shared<const std::string>("<svg>" + std::string(200000, 'x') + "</svg>");
  store.publish(o);
  server_limits limits;
  limits.most_in_all = 32;
  limits.most_unsent = 32 * 128 * 1024;
  preview_server server(store, limits);
  std::string error;
  ASSERT_TRUE(server.start(0, error)) << error;
  const int port = server.port();
  const std::string self = "127.0.0.1:" + std::to_string(port);
  std::string requests;
  for (int i = 0; i < 20; ++i) requests += request_for("/picture.svg", self);
  held_connections silent;
  for (int i = 0; i < 30; ++i) {
    silent.sockets.push_back(connect_with_small_window(port));
    ASSERT_NE(silent.sockets.back(), no_socket);
    ASSERT_TRUE(send_all(silent.sockets.back(), requests));
  }
  loopback_connection reader(port);
  ASSERT_TRUE(reader.send(requests));
  int whole = 0;
  for (int i = 0; i < 20; ++i) whole += reader.next_reply().body == *o.picture;
  EXPECT_EQ(whole, 20);
  EXPECT_EQ(ask(port, get("/picture.svg", self)).body, *o.picture);
  long long most = 0, last = -1;
  for (int look = 0; look < 20 && most != last; ++look) {
    last = most;
    std::this_thread::sleep_for(50ms);
    most = std::max(most, queues_on_port(port).unsent);
  }
  // Left to the system, each of the 30 would be sent some 3 MB.
  EXPECT_LE(most, 30 * 128 * 1024);
  std::cout << "30 clients that never read: " << most / 1024 << " KiB waiting for them\n";
}
#endif

}  // namespace
