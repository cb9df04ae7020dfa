#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/run_cli.h"
#include "platform/socket.h"
#include "testing/loopback_client.h"
#include "testing/sanitizer.h"
#include "testing/server_load.h"
#include "testing/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

class ServeCommand : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run({"export", "--out", author.path()}).status, 0);
    line = author.file("Zenvro_Quarvel_linea.txt");
    train = author.file("Zenvro_Quarvel_2417-.txt");
  }
  temp_folder author;
  std::string line, train;
};

TEST_F(ServeCommand, APortInUseIsOneClearMessageAndStatus3) {
  socket_failure failure;
  const native_socket taken = listen_on_loopback(false, 0, failure);
  ASSERT_NE(taken, no_socket) << failure.words;
  const std::string port = std::to_string(bound_port(taken));
  // What the system says of a port in use, as serve must pass it on.
  const native_socket again = listen_on_loopback(false, bound_port(taken), failure);
  ASSERT_EQ(again, no_socket);
  ASSERT_TRUE(failure.address_in_use) << failure.words;
  cli_result r = run({"serve", line, train, "--port", port});
  close_socket(taken);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "scenario-compiler: cannot listen on 127.0.0.1 port " + port + ": " +
                       failure.words + "; choose another with --port\n");
#ifdef _WIN32
  EXPECT_NE(failure.words.find("Only one usage of each socket address"), std::string::npos);
#else
  EXPECT_EQ(failure.words, "Address already in use");
#endif
}

TEST_F(ServeCommand, WrongUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"serve", line}, {"serve", line, train, "--port", "http"},
        {"serve", line, train, "--port", "65536"}, {"serve", line, train, "--port", "-1"},
        {"serve", line, train, "--bind", "0.0.0.0"}}) {
    cli_result r = run(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("usage: scenario-compiler serve"), std::string::npos) << args.back();
  }
}

#ifndef _WIN32
// The program running `serve` in a child process (the executable at `program`), its standard
// output read line by line.
class serving {
 public:
  explicit serving(const std::vector<std::string>& args,
                   const std::string& program = SC_EXECUTABLE) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("serve")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~serving() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }

  // The next line of standard output, or "" when none comes within a few seconds.
  std::string line() {
    const auto until = std::chrono::steady_clock::now() + 5s;
    for (;;) {
      size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string l = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return l;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left <= 0ms || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
      char chunk[512];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // The exit status once it has ended, or -1 when it has not ended within `limit`.
  int ended_within(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
  }

  // Sends `signal` and returns the exit status, or -1 when it did not end within seconds.
  int end_with(int signal) {
    kill(pid_, signal);
    return ended_within(5s);
  }

  pid_t pid() const { return pid_; }

  // What it wrote on standard error, once it has ended.
  std::string errors() {
    std::string all;
    char chunk[512];
    for (ssize_t n; (n = read(err_, chunk, sizeof chunk)) > 0;) all.append(chunk, static_cast<size_t>(n));
    return all;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool ended_ = false;
  std::string buffer_;
};

// One GET on 127.0.0.1; the body, or "" when the status is not 200.
std::string get(int port, const std::string& path) {
  http_answer r = ask(port, request_for(path, "127.0.0.1:" + std::to_string(port), "GET",
                                        "Connection: close\r\n"));
  return r.status == 200 ? r.body : "";
}

// The port from "serving ROUTE_TRAIN at http://127.0.0.1:PORT/".
int port_of(const std::string& first_line, const std::string& name) {
  const std::string head = "serving " + name + " at http://127.0.0.1:";
  if (first_line.rfind(head, 0) != 0 || !first_line.ends_with("/")) return 0;
  return std::stoi(first_line.substr(head.size()));
}

// The state once `ready` holds, waiting a few seconds at most.
json state_when(int port, const std::function<bool(const json&)>& ready) {
  json s;
  for (int i = 0; i < 250; ++i) {
    std::string body = get(port, "/state");
    if (!body.empty()) {
      s = json::parse(body);
      if (ready(s)) return s;
    }
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "the state never became as awaited; last: " << s.dump();
  return s;
}

void replace_line(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = read_file(path);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  // As an editor saves: a new file renamed over the old one.
  write_file(path + ".swp", text);
  ASSERT_EQ(std::rename((path + ".swp").c_str(), path.c_str()), 0);
}

TEST_F(ServeCommand, ShowsRendersPictureFollowsSavesAndKeepsTheLastGoodOneWhileBroken) {
  // What compile and render make of the same sources, elsewhere.
  temp_folder made;
  ASSERT_EQ(run({"compile", line, train, "--out", made.path()}).status, 0);
  ASSERT_EQ(run({"render", "--dir", made.path(), "-o", made.file("picture.svg")}).status, 0);
  const std::string rendered = read_file(made.file("picture.svg"));
  const std::string checked = run({"check", line, train}).out;

  serving serve({line, train, "--port", "0"});
  const int port = port_of(serve.line(), "Zenvro_Quarvel_2417");
  ASSERT_GT(port, 0);
  EXPECT_NE(serve.line().find(" ok, 0 warnings ("), std::string::npos);

  json s = state_when(port, [](const json& j) { return j["picture"] == 1; });
  EXPECT_EQ(s["summary"].get<std::string>() + "\n", checked);
  EXPECT_EQ(s["stale"], false);
  EXPECT_EQ(get(port, "/picture.svg"), rendered);

  // A row that cannot be read: the error with its file and line, as check prints it (the row's
  // Windows-1252 letters in UTF-8 once); the picture stays, stale.
  replace_line(train, "stazione,    6000,  2,  600,  0, 1, 0,  2,1,0,  2,1,1,   60,   8,32, 0, MORLENO",
               "stazione,    abc,  2,  600,  0, 1, 0,  2,1,0,  2,1,1,   60,   8,32, 0, MORL\xC8NO");
  const std::string told = run({"check", line, train}).err;
  s = state_when(port, [](const json& j) { return j["errors"] == 1; });
  EXPECT_EQ(s["stale"], true);
  EXPECT_EQ(s["picture"], 1);
  ASSERT_EQ(s["problems"].size(), 1u);
  EXPECT_EQ(s["problems"][0]["where"], train + ":31");
  EXPECT_NE(s["problems"][0]["text"].get<std::string>().find(train + ":31:14: error 25"),
            std::string::npos);
  EXPECT_EQ(s["problems"][0]["text"].get<std::string>() + "\n", told);
  EXPECT_EQ(get(port, "/picture.svg"), rendered);
  const std::string console = serve.line();
  EXPECT_NE(console.find(" 1 error, 0 warnings ("), std::string::npos) << console;
  EXPECT_TRUE(console.ends_with(" ms), first at " + train + ":31")) << console;

  // Fixed, with a new name: a new picture, no longer stale.
  replace_line(train, "stazione,    abc,  2,  600,  0, 1, 0,  2,1,0,  2,1,1,   60,   8,32, 0, MORL\xC8NO",
               "stazione,    6000,  2,  600,  0, 1, 0,  2,1,0,  2,1,1,   60,   8,32, 0, MORLANDO");
  s = state_when(port, [](const json& j) { return j["errors"] == 0 && j["picture"] > 1; });
  EXPECT_EQ(s["stale"], false);
  EXPECT_TRUE(s["problems"].empty());
  const std::string picture = get(port, "/picture.svg");
  EXPECT_NE(picture.find("MORLANDO"), std::string::npos);
  EXPECT_EQ(picture.find("MORLENO"), std::string::npos);

  // A source deleted: said, and watched until it is back.
  const std::string kept = read_file(line);
  std::remove(line.c_str());
  s = state_when(port, [](const json& j) { return !j["message"].get<std::string>().empty(); });
  EXPECT_NE(s["message"].get<std::string>().find("cannot read " + line), std::string::npos);
  EXPECT_EQ(s["stale"], true);
  // A folder in its place: said too.
  std::filesystem::create_directory(line);
  s = state_when(port, [](const json& j) {
    return j["message"].get<std::string>().find("folder") != std::string::npos;
  });
  EXPECT_NE(s["message"].get<std::string>().find("cannot read " + line), std::string::npos);
  std::filesystem::remove(line);
  write_file(line, kept);
  s = state_when(port, [](const json& j) { return j["message"] == "" && j["stale"] == false; });
  EXPECT_EQ(s["errors"], 0);

  EXPECT_EQ(serve.end_with(SIGINT), 0);
  // Nothing written beside the sources.
  EXPECT_EQ(names_in(author.path()),
            (std::vector<std::string>{"Zenvro_Quarvel_2417-.txt", "Zenvro_Quarvel_linea.txt"}));
}

TEST_F(ServeCommand, EndsCleanlyOnSigterm) {
  serving serve({line, train, "--port", "0"});
  ASSERT_GT(port_of(serve.line(), "Zenvro_Quarvel_2417"), 0);
  EXPECT_EQ(serve.end_with(SIGTERM), 0);
}

std::chrono::milliseconds since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// Pages waiting for the next compile and clients trickling their heads hold up no one, and a
// signal ends serve at once with them all still connected.
TEST_F(ServeCommand, AnswersAtOnceUnderLoadAndEndsWithinASecondOfSigterm) {
  serving serve({line, train, "--port", "0"});
  const int port = port_of(serve.line(), "Zenvro_Quarvel_2417");
  ASSERT_GT(port, 0);
  const long version = state_when(port, [](const json& j) { return j["version"] == 1; })["version"];
  const std::string self = "127.0.0.1:" + std::to_string(port);
  std::vector<std::unique_ptr<loopback_connection>> held;
  for (int i = 0; i < 60; ++i) {
    held.push_back(std::make_unique<loopback_connection>(port));
    ASSERT_TRUE(held.back()->connected());
    // 50 pages waiting for news, 10 clients still sending their heads.
    held.back()->send(i < 50 ? request_for("/state?since=" + std::to_string(version), self)
                             : "GET / HTTP/1.1\r\nHost: " + self + "\r\nX-Slow: 1\r\n");
  }
  std::chrono::milliseconds worst{0};
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(get(port, "/page.js"), "");
    worst = std::max(worst, since(start));
  }
  EXPECT_LT(worst, 100ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(serve.end_with(SIGTERM), 0);
  const auto to_end = since(start);
  EXPECT_LT(to_end, 1000ms);
  std::cout << "with 50 waiting pages and 10 slow clients: the slowest of 5 GETs took "
            << worst.count() << " ms; serve ended " << to_end.count() << " ms after SIGTERM\n";
}

// A compile is left behind at a signal, however long it would take.
TEST_F(ServeCommand, EndsWithinASecondOfSigintMidCompile) {
  // 100,000 gradient rows, off the grid: the compile and its warnings take seconds.
  std::string big = "[generale]\r\nlunghezza percorso,    1000000\r\n[pendenze]\r\n";
  for (int k = 0; k < 100000; ++k)
    big += "pendenza,  " + std::to_string(k * 10) + ",   " + std::to_string(k % 7) + "\r\n";
  write_file(line, big + "[fine]\r\n");
  serving serve({line, train, "--port", "0"});
  ASSERT_GT(port_of(serve.line(), "Zenvro_Quarvel_2417"), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(serve.end_with(SIGINT), 0);
  const auto to_end = since(start);
  EXPECT_LT(to_end, 1000ms);
  // Mid-compile indeed: no compile was reported.
  EXPECT_EQ(serve.line(), "stopped");
  std::cout << "serve ended " << to_end.count() << " ms after SIGINT, mid-compile\n";
}

// Whatever stands where serve looks for its module, it says so and ends with status 3.
TEST_F(ServeCommand, AModuleThatCannotBeHadIsOneMessageAndStatus3) {
  namespace fs = std::filesystem;
  temp_folder root;
  const std::string bin = root.file("bin"), lib = root.file("lib");
  fs::create_directory(bin);
  const std::string program = bin + "/scenario-compiler";
  fs::copy_file(SC_EXECUTABLE, program);
  const std::string beside = bin + "/scenario-compiler-preview.so";
  const std::string installed = lib + "/scenario-compiler/scenario-compiler-preview.so";
  // Whether a folder without permissions keeps this process out (not when it runs as root).
  fs::create_directory(lib);
  fs::permissions(lib, fs::perms::none);
  std::error_code ec;
  const bool permissions_bite = !fs::exists(lib + "/x", ec) && ec;
  fs::permissions(lib, fs::perms::owner_all);
  fs::remove(lib);
  const struct {
    const char* what;
    std::function<void()> make;
    std::string said;
  } cases[] = {
      {"a loop of links",
       [&] {
         fs::create_symlink("loop", beside);
         fs::create_symlink("scenario-compiler-preview.so", bin + "/loop");
       },
       "cannot look for the preview module at " + beside + ": Too many levels of symbolic links"},
      {"a FIFO", [&] { mkfifo(beside.c_str(), 0600); },
       "cannot load the preview module " + beside + ": it is a FIFO, not a regular file"},
      {"a folder", [&] { fs::create_directory(beside); },
       "cannot load the preview module " + beside + ": it is a folder"},
      {"a folder that cannot be searched",
       [&] {
         fs::create_directories(lib + "/scenario-compiler");
         fs::permissions(lib, fs::perms::none);
       },
       permissions_bite ? "cannot look for the preview module at " + installed + ": Permission denied"
                        : ""},
      // A fault that bites as root too: a name longer than a folder allows.
      {"a link to a name too long",
       [&] {
         fs::create_directory(lib);
         fs::create_symlink(std::string(300, 'n'), lib + "/scenario-compiler");
       },
       "cannot look for the preview module at " + installed + ": File name too long"},
  };
  for (const auto& c : cases) {
    fs::remove_all(beside, ec);
    fs::remove(bin + "/loop", ec);
    fs::permissions(lib, fs::perms::owner_all, ec);
    fs::remove_all(lib, ec);
    if (c.said.empty()) {
      std::cout << "skipped " << c.what << ": permissions do not bite here\n";
      continue;
    }
    c.make();
    serving serve({line, train, "--port", "0"}, program);
    const int status = serve.ended_within(5s);
    EXPECT_EQ(status, 3) << c.what;
    if (status < 0) continue;
    EXPECT_EQ(serve.line(), "") << c.what;
    EXPECT_EQ(serve.errors(), "scenario-compiler: " + c.said + "\n") << c.what;
  }
  fs::permissions(lib, fs::perms::owner_all, ec);
}

#ifdef __linux__
// Whether `ready` holds within `limit`, looked at every 10 ms.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& ready) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A save that changes no byte: a new file renamed over the old one, as an editor saves.
void save_unchanged(const std::string& path) {
  write_file(path + ".swp", read_file(path));
  ASSERT_EQ(std::rename((path + ".swp").c_str(), path.c_str()), 0);
}

// The limit for one address full of pages waiting for the next compile, then GETs at once: each
// GET takes a waiting page's place (answered at once with the state), never that of a GET
// accepted before it and not yet read.
TEST_F(ServeCommand, AnswersEveryGetWhenWaitingPagesFillTheLimit) {
  serving serve({line, train, "--port", "0"});
  const int port = port_of(serve.line(), "Zenvro_Quarvel_2417");
  ASSERT_GT(port, 0);
  long version = state_when(port, [](const json& j) { return j["version"] == 1; })["version"];
  const std::string self = "127.0.0.1:" + std::to_string(port);
  for (const int gets : {10, 50}) {
    SCOPED_TRACE(std::to_string(gets) + " GETs");
    std::vector<std::unique_ptr<loopback_connection>> pages;
    for (int i = 0; i < 128; ++i) {
      pages.push_back(std::make_unique<loopback_connection>(port));
      ASSERT_TRUE(pages.back()->connected());
      pages.back()->send(request_for("/state?since=" + std::to_string(version), self));
    }
    // Every page accepted and read before the GETs come.
    ASSERT_TRUE(within(5s, [&] {
      const port_queues q = queues_on_port(port);
      return q.connections >= 128 && q.unread == 0;
    }));
    std::vector<int> statuses(static_cast<size_t>(gets));
    std::vector<std::chrono::milliseconds> took(statuses.size());
    std::vector<std::thread> clients;
    for (size_t i = 0; i < statuses.size(); ++i)
      clients.emplace_back([&, i] {
        const auto start = std::chrono::steady_clock::now();
        statuses[i] =
            ask(port, request_for("/page.js", self, "GET", "Connection: close\r\n")).status;
        took[i] = since(start);
      });
    for (std::thread& t : clients) t.join();
    const auto answered = std::count(statuses.begin(), statuses.end(), 200);
    EXPECT_EQ(answered, gets);
    std::cout << gets << " GETs at once behind 128 waiting pages: " << answered
              << " answered, the slowest in " << std::max_element(took.begin(), took.end())->count()
              << " ms\n";
    // The pages are answered too: those that made room at once, the others at the next compile.
    save_unchanged(train);
    int pages_answered = 0;
    for (auto& page : pages) pages_answered += page->next_reply().status == 200;
    EXPECT_EQ(pages_answered, 128);
    version = state_when(port, [&](const json& j) { return j["version"] > version; })["version"];
    pages.clear();
    ASSERT_TRUE(within(5s, [&] { return queues_on_port(port).connections == 0; }));
  }
  EXPECT_EQ(serve.end_with(SIGTERM), 0);
}

// Clients that pipeline requests for the picture with a small receive buffer and never read:
// what waits for them stays bounded, and a GET meanwhile is answered at once.
TEST_F(ServeCommand, ClientsThatNeverReadHoldLittleAndDelayNoOne) {
  serving serve({line, train, "--port", "0"});
  const int port = port_of(serve.line(), "Zenvro_Quarvel_2417");
  ASSERT_GT(port, 0);
  state_when(port, [](const json& j) { return j["picture"] == 1; });
  const std::string picture = get(port, "/picture.svg");
  ASSERT_FALSE(picture.empty());
  const std::string self = "127.0.0.1:" + std::to_string(port);
  std::string requests;
  for (int i = 0; i < 50; ++i) requests += request_for("/picture.svg", self);
  std::vector<int> clients;
  for (int i = 0; i < 100; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    clients.push_back(fd);
    const int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    ASSERT_TRUE(send_all(fd, requests));
  }
  // What the server has written for them and they have not taken, once it stops growing.
  long long most = 0, last = -1;
  for (int look = 0; look < 30; ++look) {
    std::this_thread::sleep_for(100ms);
    const long long now = queues_on_port(port).unsent;
    most = std::max(most, now);
    if (now == last) break;
    last = now;
  }
  const long resident = resident_kib(serve.pid());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(get(port, "/picture.svg"), picture);
  const auto took = since(start);
  // Each connection's share of serve's bound for all is 128 KiB.
  EXPECT_LE(most, 100 * 128 * 1024);
  EXPECT_LT(took, 1000ms);
  std::cout << "100 clients pipelining 50 pictures of " << picture.size()
            << " bytes, never reading: " << most / 1024 << " KiB waiting for them, serve resident "
            << resident / 1024 << " MiB, a GET answered in " << took.count() << " ms\n";
  for (int fd : clients) close(fd);
  EXPECT_EQ(serve.end_with(SIGTERM), 0);
}

// Descriptors run short while idle connections hold them: a GET still gets one, and a save that
// could not be read then is read once they are back, with no other save.
TEST_F(ServeCommand, ADescriptorShortageStallsNoGetAndASaveIsReadOnceItPasses) {
  // The sanitizer's runtime holds descriptors of its own, so 64 is not the shortage it is here.
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer holds descriptors of its own";
  serving serve({line, train, "--port", "0"});
  const int port = port_of(serve.line(), "Zenvro_Quarvel_2417");
  ASSERT_GT(port, 0);
  EXPECT_NE(serve.line().find(" ok, "), std::string::npos);
  const std::string self = "127.0.0.1:" + std::to_string(port);
  rlimit was{};
  ASSERT_EQ(prlimit(serve.pid(), RLIMIT_NOFILE, nullptr, &was), 0);
  const rlimit shortage{64, was.rlim_max};
  ASSERT_EQ(prlimit(serve.pid(), RLIMIT_NOFILE, &shortage, nullptr), 0);

  // 70 connections kept alive after a GET each: more than there are descriptors.
  std::vector<std::unique_ptr<loopback_connection>> idle;
  int answered = 0;
  std::chrono::milliseconds worst{0};
  for (int i = 0; i < 70; ++i) {
    idle.push_back(std::make_unique<loopback_connection>(port));
    const auto start = std::chrono::steady_clock::now();
    idle.back()->send(request_for("/page.css", self));
    answered += idle.back()->next_reply().status == 200;
    worst = std::max(worst, since(start));
  }
  EXPECT_EQ(answered, 70);
  std::cout << "70 kept-alive connections with 64 descriptors: " << answered
            << " answered, the slowest in " << worst.count() << " ms\n";

  // A save now cannot be read.
  replace_line(train, "stazione,    6000,  2,  600,  0, 1, 0,  2,1,0,  2,1,1,   60,   8,32, 0, MORLENO",
               "stazione,    6000,  2,  600,  0, 1, 0,  2,1,0,  2,1,1,   60,   8,32, 0, MORLANDO");
  const std::string said = serve.line();
  EXPECT_NE(said.find("cannot read " + line + ": Too many open files"), std::string::npos) << said;
  worst = 0ms;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(get(port, "/page.js"), "");
    worst = std::max(worst, since(start));
  }
  EXPECT_LT(worst, 1000ms);
  std::cout << "during the shortage the slowest of 5 GETs took " << worst.count() << " ms\n";

  // The shortage ends: the save is read with no other.
  ASSERT_EQ(prlimit(serve.pid(), RLIMIT_NOFILE, &was, nullptr), 0);
  const auto ended = std::chrono::steady_clock::now();
  const json s =
      state_when(port, [](const json& j) { return j["message"] == "" && j["picture"] > 1; });
  EXPECT_EQ(s["stale"], false);
  EXPECT_NE(get(port, "/picture.svg").find("MORLANDO"), std::string::npos);
  std::cout << "the save was read " << since(ended).count() << " ms after the shortage ended\n";
  EXPECT_EQ(serve.end_with(SIGTERM), 0);
}
#endif  // __linux__

#else
// serve run as a child process and ended by SIGINT or SIGTERM, and the module it loads, are POSIX
// by nature; there the server's answers on loopback are held by preview's tests.
TEST(ServeCommandProcess, EndedBySignals) { GTEST_SKIP() << "no signals to end a child with here"; }
#endif

}  // namespace
