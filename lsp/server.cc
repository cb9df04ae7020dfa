#include "lsp/server.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <istream>
#include <mutex>
#include <optional>
#include <thread>
#include <stdexcept>
#include <ostream>

#include "files/whole_file.h"
#include "lint/encoding.h"
#include "lsp/code_actions.h"
#include "lsp/completion.h"
#include "lsp/framing.h"
#include "lsp/hover.h"
#include "lsp/lsp_diagnostics.h"
#include "lsp/symbols.h"

namespace {

using json = nlohmann::json;

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

// The protocol's full text synchronisation: every change sends the whole buffer.
constexpr int kFullSync = 1;

json capabilities() {
  // Saves are told: a file saved in another encoding than the buffer's is checked again.
  return {{"textDocumentSync", {{"openClose", true}, {"change", kFullSync}, {"save", true}}},
          {"hoverProvider", true},
          {"completionProvider", {{"triggerCharacters", json::array({","})}}},
          {"documentSymbolProvider", true},
          {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}}};
}

// A half of a pair as the check reads it: the open buffer in Windows-1252, else the file on
// disk as it is, else nothing.
struct half {
  std::string bytes;
  const open_document* open = nullptr;
  std::vector<diagnostic> encoding_faults;
  bool found = false;
};

// An editor saves a file in the encoding it opened it with: a buffer whose file is UTF-8 on disk
// will be saved as UTF-8 again, and check reads it so, whatever the buffer shows.
std::vector<diagnostic> saved_as_utf8(const std::string& path) {
  std::vector<diagnostic> out;
  const whole_file disk = read_whole_file(path);
  if (!disk.ok || !is_utf8_beyond_ascii(disk.bytes)) return out;
  for (diagnostic d : encoding_warnings({path, disk.bytes})) {
    if (d.level != severity::error) continue;
    d.detail = "saved on disk as UTF-8, as the editor will save it again: " + d.detail +
               "; reopen the file as Windows-1252 before editing it";
    d.where.column = 1;  // the file's place, not the buffer's
    out.push_back(std::move(d));
  }
  return out;
}

// `view` is the reading of the open buffer at `path`, if any.
half read_half(const std::string& path, bool missing, const open_document* open,
               const source_view* view) {
  half h;
  if (missing) return h;
  if ((h.open = open)) {
    h.bytes = view->bytes;
    // The faults' columns count the buffer's bytes; the protocol's, its characters.
    for (diagnostic d : view->encoding_faults) {
      if (d.where.line > 0)
        d.where.column = view->lines.character_of_byte(d.where.line - 1,
                                                       static_cast<size_t>(d.where.column - 1)) +
                         1;
      h.encoding_faults.push_back(std::move(d));
    }
    h.found = true;
    return h;
  }
  whole_file read = read_whole_file(path);
  h.found = read.ok;
  h.bytes = std::move(read.bytes);
  return h;
}

}  // namespace

void lsp_server::reply(const json& id, json result) {
  send_({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void lsp_server::reply_error(const json& id, int code, const std::string& message) {
  send_({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void lsp_server::bad_frame(const std::string& problem) {
  reply_error(nullptr, kParseError, "unreadable message header: " + problem);
}

void lsp_server::handle(std::string_view body) {
  const json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) return reply_error(nullptr, kParseError, "the message is no JSON");
  if (!message.is_object()) return reply_error(nullptr, kInvalidRequest, "the message is no object");
  json id = nullptr;
  const bool has_id = message.contains("id");
  if (has_id) {
    // Checked before it is copied: a client's nesting is never walked by recursion.
    const json& given = message["id"];
    if (!given.is_number_integer() && !given.is_string() && !given.is_null())
      return reply_error(nullptr, kInvalidRequest, "the id is neither a number nor a string");
    id = given;
  }
  if (!message.contains("method")) {
    // An answer to a request of ours: the server sends none, so it is passed over.
    if (has_id && (message.contains("result") || message.contains("error"))) return;
    return reply_error(id, kInvalidRequest, "the message has no method");
  }
  if (!message["method"].is_string())
    return reply_error(id, kInvalidRequest, "the method is no string");
  const std::string method = message["method"].get<std::string>();
  static const json kNoParams = json::object();
  const json& params = message.contains("params") ? message["params"] : kNoParams;
  if (has_id)
    request(id, method, params);
  else
    notification(method, params);
}

void lsp_server::request(const json& id, const std::string& method, const json& params) {
  if (method == "initialize") {
    initialized_ = true;
    return reply(id, {{"capabilities", capabilities()},
                      {"serverInfo", {{"name", "scenario-compiler"}, {"version", SC_VERSION}}}});
  }
  if (!initialized_) return reply_error(id, kServerNotInitialized, "initialize comes first");
  if (shut_down_) return reply_error(id, kInvalidRequest, "the server is shut down");
  if (method == "shutdown") {
    finish_checks();
    shut_down_ = true;
    return reply(id, nullptr);
  }
  try {
    json result = answer(method, params);
    if (result.is_discarded()) return reply_error(id, kMethodNotFound, "no method " + method);
    reply(id, std::move(result));
  } catch (const json::exception& e) {
    reply_error(id, kInvalidParams, std::string("the parameters do not fit ") + method + ": " + e.what());
  } catch (const std::invalid_argument& e) {
    reply_error(id, kInvalidParams, std::string("the parameters do not fit ") + method + ": " + e.what());
  } catch (const std::exception& e) {
    reply_error(id, kInternalError, std::string(method) + " failed: " + e.what());
  }
}

json lsp_server::answer(const std::string& method, const json& params) {
  const bool known = method == "textDocument/hover" || method == "textDocument/completion" ||
                     method == "textDocument/documentSymbol" || method == "textDocument/codeAction";
  if (!known) return json(json::value_t::discarded);
  const std::string uri = params.at("textDocument").at("uri").get<std::string>();
  const open_document* d = documents_.find(uri);
  const bool symbols = method == "textDocument/documentSymbol" || method == "textDocument/codeAction";
  // A file the server does not hold, or not a source: an empty answer.
  if (!d || d->kind == source_kind::none) return symbols ? json::array() : json(nullptr);
  const source_view& view = view_of(*d);
  const kilometre_marks& marks = marks_[pair_of(d->path, documents_).line_path];
  if (method == "textDocument/documentSymbol") return document_symbols(view, marks);
  if (method == "textDocument/codeAction")
    return code_actions(view, params.at("context").at("diagnostics"));
  const int line = position_value(params.at("position").at("line"));
  const int column = position_value(params.at("position").at("character"));
  if (method == "textDocument/hover") return hover_at(view, line, column, marks);
  return completion_at(view, line, column);
}

void lsp_server::notification(const std::string& method, const json& params) {
  if (method == "exit") {
    if (initialized_ && !shut_down_) finish_checks();
    exited_ = true;
    return;
  }
  if (!initialized_ || shut_down_) return;
  try {
    if (method == "textDocument/didOpen") {
      const json& item = params.at("textDocument");
      const open_document& d =
          documents_.put(item.at("uri").get<std::string>(), item.at("text").get<std::string>());
      if (d.kind == source_kind::none) return;
      saved_as_utf8_[d.path] = saved_as_utf8(d.path);
      mark(d.path);
    } else if (method == "textDocument/didChange") {
      const std::string uri = params.at("textDocument").at("uri").get<std::string>();
      const json& changes = params.at("contentChanges");
      // Full synchronisation: the last change holds the whole buffer.
      if (!documents_.find(uri) || !changes.is_array() || changes.empty()) return;
      const open_document& d = documents_.put(uri, changes.back().at("text").get<std::string>());
      if (d.kind != source_kind::none) mark(d.path);
    } else if (method == "textDocument/didClose") {
      const std::string uri = params.at("textDocument").at("uri").get<std::string>();
      const open_document* d = documents_.find(uri);
      if (!d) return;
      const std::string path = d->path;
      const source_kind kind = d->kind;
      documents_.close(uri);
      views_.erase(uri);
      saved_as_utf8_.erase(path);
      clear(uri);
      // The other half, when open, is now checked against the file on disk.
      if (kind != source_kind::none) {
        const source_pair pair = pair_of(path, documents_);
        const std::string& other = kind == source_kind::line ? pair.train_path : pair.line_path;
        if (documents_.find_path(other)) mark(other);
      }
    } else if (method == "textDocument/didSave") {
      const std::string uri = params.at("textDocument").at("uri").get<std::string>();
      if (const open_document* d = documents_.find(uri); d && d->kind != source_kind::none) {
        saved_as_utf8_[d->path] = saved_as_utf8(d->path);
        mark(d->path);
      }
    }
  } catch (const std::exception&) {
    // A notification gets no answer: one that does not fit its method, or that the server
    // could not carry out (out of memory), is passed over.
  }
}

const source_view& lsp_server::view_of(const open_document& d) {
  cached_view& cached = views_[d.uri];
  if (!cached.view || cached.version != d.touched) {
    cached.view.reset();  // the old reading goes before the new one is made
    cached.view = std::make_unique<source_view>(d);
    cached.version = d.touched;
  }
  return *cached.view;
}

void lsp_server::mark(const std::string& path) {
  if (std::find(pending_.begin(), pending_.end(), path) == pending_.end()) pending_.push_back(path);
}

void lsp_server::finish_checks() {
  if (finish_)
    finish_();
  else
    check_pending();
}

void lsp_server::check_pending() {
  while (has_pending()) {
    try {
      const check_job job = next_job();
      publish(job, check_(job.request));
    } catch (const std::exception&) {
      // A check the server could not carry out (out of memory) publishes nothing.
    }
  }
}

check_job lsp_server::next_job() {
  check_job job;
  job.path = pending_.front();
  pending_.erase(pending_.begin());
  const source_pair& pair = job.pair = pair_of(job.path, documents_);
  const open_document* line_open = documents_.find_path(pair.line_path);
  const open_document* train_open = documents_.find_path(pair.train_path);
  half line = read_half(pair.line_path, pair.line_missing, line_open,
                        line_open ? &view_of(*line_open) : nullptr);
  half train = read_half(pair.train_path, pair.train_missing, train_open,
                         train_open ? &view_of(*train_open) : nullptr);
  job.line_version = line.open ? line.open->touched : 0;
  job.train_version = train.open ? train.open->touched : 0;
  job.line_found = line.found;
  job.train_found = train.found;
  check_request& r = job.request;
  r.line_path = pair.line_path;
  r.train_path = pair.train_path;
  r.route = pair.route;
  r.train = pair.train;
  r.line_bytes = std::move(line.bytes);
  r.train_bytes = std::move(train.bytes);
  r.line_open = line.open != nullptr;
  r.train_open = train.open != nullptr;
  for (const std::string* open : {r.line_open ? &r.line_path : nullptr,
                                  r.train_open ? &r.train_path : nullptr})
    if (open)
      if (auto found = saved_as_utf8_.find(*open); found != saved_as_utf8_.end())
        r.saved_as_utf8.insert(r.saved_as_utf8.end(), found->second.begin(), found->second.end());
  r.encoding_faults = line.encoding_faults;
  r.encoding_faults.insert(r.encoding_faults.end(), train.encoding_faults.begin(),
                           train.encoding_faults.end());
  return job;
}

void lsp_server::publish(const check_job& job, const check_outcome& outcome) {
  const std::string& path = job.path;
  const source_pair& pair = job.pair;
  // An answer for buffers the editor has changed, or for a pair that is no longer this one,
  // is dropped: the source is checked again at its newest version.
  const open_document* line_open = documents_.find_path(pair.line_path);
  const open_document* train_open = documents_.find_path(pair.train_path);
  const source_pair now = pair_of(path, documents_);
  if ((line_open ? line_open->touched : 0) != job.line_version ||
      (train_open ? train_open->touched : 0) != job.train_version ||
      now.line_path != pair.line_path || now.train_path != pair.train_path) {
    if (documents_.find_path(path)) mark(path);
    return;
  }
  marks_[pair.line_path] = outcome.marks;

  // Each file's text, to place the ranges: the buffer's lines, else the file's bytes.
  // An open half's lines are its reading's; a file on disk is placed by its bytes.
  std::optional<text_lines> line_disk, train_disk;
  if (!line_open) line_disk.emplace(job.request.line_bytes, false);
  if (!train_open) train_disk.emplace(job.request.train_bytes, false);
  const text_lines& line_text = line_open ? view_of(*line_open).lines : *line_disk;
  const text_lines& train_text = train_open ? view_of(*train_open).lines : *train_disk;
  const text_of_file text = [&](const std::string& file) -> const text_lines* {
    if (file == pair.line_path) return &line_text;
    if (file == pair.train_path) return &train_text;
    return nullptr;
  };
  std::map<std::string, json> by_uri;
  const std::string here = uri_of_path(path);
  for (const std::string& file : {pair.line_path, pair.train_path})
    if (documents_.find_path(file) || (file == pair.line_path ? job.line_found : job.train_found))
      by_uri[uri_of_path(file)] = json::array();
  by_uri[here] = json::array();  // the file checked always gets its list
  if (pair.line_missing || pair.train_missing) {
    // The other half found nowhere: said once, at the top of the file checked.
    const std::string other = pair.line_missing ? pair.line_path : pair.train_path;
    // A warning of no kind: nothing silences it.
    diagnostic d = failure("no " + std::string(pair.line_missing ? "line" : "train") +
                           " file found beside it, open or on disk (" + other +
                           "); it is checked with an empty one");
    d.level = severity::warning;
    d.where = {path, 0, 0, {}};
    by_uri[here].push_back(lsp_diagnostic(d, text));
  }
  for (const diagnostic& d : outcome.diagnostics) {
    // What names no file of the pair (the message that cut the compile) stands at the top of
    // the file checked.
    const bool ours = d.where.file == pair.line_path || d.where.file == pair.train_path;
    const std::string uri = ours ? uri_of_path(d.where.file) : here;
    if (!by_uri.contains(uri)) continue;  // the empty stand-in of a missing half
    by_uri[uri].push_back(lsp_diagnostic(d, text));
  }
  // Every file of the pair gets its list, an empty one too: that clears what was there.
  for (auto& [uri, list] : by_uri) {
    published_.insert(uri);
    send_({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", {{"uri", uri}, {"diagnostics", std::move(list)}}}});
  }
}

void lsp_server::clear(const std::string& uri) {
  if (!published_.erase(uri)) return;
  send_({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

namespace {

// Whether `body` is the "exit" notification, after which the client sends nothing to read.
bool is_exit(const std::string& body) {
  // Only a short body can be one: a buffer's text is not parsed twice.
  if (body.size() > 4096 || body.find("\"exit\"") == std::string::npos) return false;
  const json message = json::parse(body, nullptr, false);
  return message.is_object() && !message.contains("id") && message.contains("method") &&
         message["method"] == "exit";
}

// The server's three threads: one reads the frames into `frames` as they come, one runs the
// checks handed to it, and the caller's handles every message and publishes, so a hover waits
// for no check. All they share is under `lock`.
class threaded_server {
 public:
  threaded_server(std::istream& in, std::ostream& out, checker check)
      : in_(in),
        check_(std::move(check)),
        server_(check_, [&out](const json& message) {
          // A string that is no UTF-8 (a disk file's bytes quoted) is sent with U+FFFD in its
          // place.
          write_frame(out, message.dump(-1, ' ', false, json::error_handler_t::replace));
        }) {
    // Before "shutdown" and "exit": the check running is published, then what still waits is
    // checked here.
    server_.before_end([this] {
      wait_for_check();
      server_.check_pending();
    });
  }

  int run() {
    std::thread reader([this] { read(); });
    std::thread checks([this] { run_checks(); });
    while (!server_.exited()) {
      std::unique_lock<std::mutex> held(lock_);
      // A check starts once every message that came is handled: the newest version is checked.
      if (!checking_ && frames_.empty() && server_.has_pending()) {
        held.unlock();  // the reader goes on meanwhile
        check_job job = server_.next_job();
        held.lock();
        job_ = std::move(job);
        checking_ = true;
        wake_.notify_all();
      }
      wake_.wait(held, [&] { return !frames_.empty() || done_ || (ended_ && !checking_); });
      if (done_) {
        publish_answer(held);
        continue;
      }
      if (frames_.empty()) {
        held.unlock();
        // The input's end: what waits is checked, as at an exit.
        server_.check_pending();
        break;
      }
      frame f = std::move(frames_.front());
      frames_.pop_front();
      held.unlock();
      if (f.what == frame::kind::bad_header)
        server_.bad_frame(f.problem);
      else
        server_.handle(f.body);
    }
    {
      std::lock_guard<std::mutex> held(lock_);
      stopping_ = true;
      wake_.notify_all();
    }
    checks.join();
    // The reader stops by itself at the input's end or after "exit".
    reader.join();
    return server_.exit_code();
  }

 private:
  void read() {
    frame_reader frames(in_);
    while (true) {
      frame f = frames.next();
      const bool end = f.what == frame::kind::end;
      const bool exit = f.what == frame::kind::message && is_exit(f.body);
      std::lock_guard<std::mutex> held(lock_);
      if (end)
        ended_ = true;
      else
        frames_.push_back(std::move(f));
      wake_.notify_all();
      if (end || exit) return;
    }
  }

  void run_checks() {
    std::unique_lock<std::mutex> held(lock_);
    while (true) {
      wake_.wait(held, [&] { return stopping_ || (checking_ && !done_); });
      if (stopping_) return;
      // The job stays as it is until the answer is taken: it is read without the lock.
      const check_request& request = job_->request;
      held.unlock();
      check_outcome outcome;
      try {
        outcome = check_(request);
      } catch (const std::exception&) {
        // A check that could not be carried out (out of memory) publishes nothing.
      }
      held.lock();
      outcome_ = std::move(outcome);
      done_ = true;
      wake_.notify_all();
    }
  }

  // Publishes the check running, if any, once it is done.
  void wait_for_check() {
    std::unique_lock<std::mutex> held(lock_);
    if (!checking_) return;
    wake_.wait(held, [&] { return done_; });
    publish_answer(held);
  }

  // Takes the checker's answer, which `held` holds the lock over, and publishes it without it.
  void publish_answer(std::unique_lock<std::mutex>& held) {
    check_job job = std::move(*job_);
    check_outcome outcome = std::move(*outcome_);
    job_.reset();
    outcome_.reset();
    done_ = checking_ = false;
    held.unlock();
    server_.publish(job, outcome);
  }

  std::istream& in_;
  checker check_;
  lsp_server server_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<frame> frames_;
  bool ended_ = false;     // the reader is done
  bool checking_ = false;  // `job_` is handed to the checker
  bool done_ = false;      // and `outcome_` is its answer
  bool stopping_ = false;
  std::optional<check_job> job_;
  std::optional<check_outcome> outcome_;
};

}  // namespace

int serve_lsp(std::istream& in, std::ostream& out, checker check) {
  threaded_server server(in, out, std::move(check));
  return server.run();
}
