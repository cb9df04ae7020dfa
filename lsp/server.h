// The language server: JSON-RPC messages in, answers and published diagnostics out. It holds
// the open buffers, checks a source file with its other half after an open or change (once a
// burst of changes is read, the newest version), and answers hover, completion, outline and
// quick-fix requests from one reading of each buffer's version. It writes no file.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/checker.h"
#include "lsp/documents.h"
#include "lsp/source_view.h"

// What one check of a pair needs and what its answer is published against: the request (the
// halves' bytes as they were when it was made) and the versions of the open halves, so that an
// answer for versions the editor has left behind is dropped.
struct check_job {
  std::string path;  // the file checked
  source_pair pair;
  check_request request;
  uint64_t line_version = 0, train_version = 0;  // 0: read from disk
  bool line_found = false, train_found = false;
};

class lsp_server {
 public:
  using sender = std::function<void(const nlohmann::json&)>;
  lsp_server(checker check, sender send) : check_(std::move(check)), send_(std::move(send)) {}

  // Handles one message's body. A body that is no JSON, or no request, gets an error answer
  // (id null where it has none); nothing a client sends ends the server but "exit". An open,
  // change, close or save marks sources to check; no check runs here.
  void handle(std::string_view body);
  // A header block the framing could not read.
  void bad_frame(const std::string& problem);

  // Whether sources wait to be checked: each is checked once, at its newest version, however
  // many changes came meanwhile.
  bool has_pending() const { return !pending_.empty(); }
  // Takes the next source waiting, its request made from the buffers as they are now.
  check_job next_job();
  // Publishes what a check of `job` found, unless a half changed since: then it waits again.
  void publish(const check_job& job, const check_outcome& outcome);
  // Checks every waiting source now, on this thread, and publishes.
  void check_pending();
  // What runs before "shutdown" and "exit" are handled, so that no version the editor showed
  // goes unchecked: check_pending unless set otherwise (a server whose checks run elsewhere
  // waits for them first).
  void before_end(std::function<void()> finish) { finish_ = std::move(finish); }

  bool exited() const { return exited_; }
  // 0 after shutdown then exit, 1 for an exit without shutdown (or the input's end).
  int exit_code() const { return shut_down_ ? 0 : 1; }

 private:
  void request(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
  void notification(const std::string& method, const nlohmann::json& params);
  nlohmann::json answer(const std::string& method, const nlohmann::json& params);

  void reply(const nlohmann::json& id, nlohmann::json result);
  void reply_error(const nlohmann::json& id, int code, const std::string& message);

  // The reading of an open buffer at its current version, made once and shared by the check,
  // hover, completion, outline and code actions.
  const source_view& view_of(const open_document& d);
  // Marks the pair of the file at `path` to be checked.
  void mark(const std::string& path);
  void finish_checks();
  // Drops the diagnostics published for `uri`.
  void clear(const std::string& uri);

  checker check_;
  sender send_;
  document_store documents_;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
  std::map<std::string, kilometre_marks> marks_;  // by line file path, from the last check
  // By path, for each open source whose file is UTF-8 on disk: the error check makes of the
  // file. The file changes only when saved, so it is read at the open and at each save.
  std::map<std::string, std::vector<diagnostic>> saved_as_utf8_;
  std::set<std::string> published_;             // URIs that were sent diagnostics
  std::vector<std::string> pending_;            // paths to check, each once, in order marked
  struct cached_view {
    uint64_t version = 0;
    std::unique_ptr<source_view> view;
  };
  std::map<std::string, cached_view> views_;  // by URI
  std::function<void()> finish_;
};

// Serves `in` to `out` until exit or the end of the input; returns the exit status. Messages
// are read on a thread of their own and checks run on another, so a hover is answered while a
// check runs; a check starts once no message waits, on the newest version of its sources.
int serve_lsp(std::istream& in, std::ostream& out, checker check);
