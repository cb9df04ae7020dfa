// The four faces of a check give one verdict on the same sources: `check`, `compile`, the page
// (`serve`'s compile, as it lists its problems) and the editor (the language server, its buffers
// as the files hold them). Each mistake here once passed as clean in at least one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/checked_run.h"
#include "cli/lsp_command.h"
#include "cli/run_cli.h"
#include "cli/source_run.h"
#include "lsp/documents.h"
#include "lsp/server.h"
#include "preview/problem_list.h"
#include "testing/temp_folder.h"

namespace {

using json = nlohmann::json;

const std::string kLine =
    "[generale]\r\nlunghezza percorso,    20000\r\n[pendenze]\r\npendenza,  0,   0\r\n[fine]\r\n";
const std::string kTrainHead =
    "[generale]\r\nnumero vetture,    8\r\nvelocita,   0,    100\r\naderenza,   0,    100\r\n";

struct mistake {
  const char* name;
  std::string train;  // the train file
  int line;           // the line of the first diagnostic
  const char* kind;   // its warning kind; empty: the first error
  int status;         // check's and compile's
  std::string line_file = kLine;
  char file = 'T';  // where it stands: 'T' the train file, 'L' the line file
};

void PrintTo(const mistake& m, std::ostream* os) { *os << m.name; }

const mistake kMistakes[] = {
    // Errors: the simulator would run these wrongly.
    {"slowdown_of_length_0", kTrainHead + "rallentamento, 9000, 60, 0, 0, 1, 0\r\n[fine]\r\n", 5,
     "", 1},
    {"slowdown_length_the_rounding_swallows",
     kTrainHead + "rallentamento, 1525, 60, 50, 0, 0, 0\r\n[fine]\r\n", 5, "", 1},
    {"negative_slowdown_length",
     kTrainHead + "rallentamento, 9000, 60, -500, 0, 1, 0\r\n[fine]\r\n", 5, "", 1},
    {"train_file_without_its_general_section",
     "numero vetture,    8\r\nvelocita,   0,    100\r\n[fine]\r\n", 1, "", 1},
    {"accented_name_saved_as_utf8",
     kTrainHead + "stazione, 5000, 2, 400, 0,0,0, 2,1,0, 2,1,1, 60, 8,25,0, PONT\xC3\x88 ALTO\r\n"
                  "[fine]\r\n",
     5, "", 1},
    // Warnings: contradictions that compile.
    {"speed_board_above_the_limit", kTrainHead + "[fine]\r\n", 5, "speed-board", 0,
     "[generale]\r\nlunghezza percorso,    20000\r\n[pendenze]\r\npendenza,  0,   0\r\n"
     "indicatori_vmax,  2000,  150,  150,  150,  0,  ,  ,  ,  0\r\n[fine]\r\n",
     'L'},
    {"minutes_above_59", kTrainHead + "orologio, 7, 75, 0\r\n[fine]\r\n", 5, "time-field", 0},
    // Told once, with the fix, before the compiler's error at the next line's field.
    {"semicolons_as_separators", kTrainHead + "velocita; 5000; 80\r\n[fine]\r\n", 5, "separator",
     1},
};

class OneVerdict : public testing::TestWithParam<mistake> {
 protected:
  void SetUp() override {
    write_file(line_path(), GetParam().line_file);
    write_file(train_path(), GetParam().train);
  }
  std::string line_path() const { return folder.file("Mini_linea.txt"); }
  std::string train_path() const { return folder.file("Mini_42-.txt"); }
  std::string at_fault() const { return GetParam().file == 'L' ? line_path() : train_path(); }
  // The place every face must name: the file and the line at fault.
  std::string place() const { return at_fault() + ":" + std::to_string(GetParam().line) + ":"; }
  bool error() const { return *GetParam().kind == 0; }
  // The first line of a face's messages that is the verdict's: an error, or the kind's warning.
  std::string verdict_line(const std::string& err) const {
    std::istringstream lines(err);
    for (std::string l; std::getline(lines, l);)
      if (error() ? l.find(": error") != std::string::npos
                  : l.ends_with(std::string("[-W") + GetParam().kind + "]"))
        return l;
    return {};
  }

  temp_folder folder;
};

TEST_P(OneVerdict, CheckCompileThePageAndTheEditorAgree) {
  const mistake& m = GetParam();
  // check: the error, or the warning of the kind, at the row.
  const cli_result checked = run({"check", line_path(), train_path()});
  EXPECT_EQ(checked.status, m.status) << checked.err;
  const std::string verdict = verdict_line(checked.err);
  EXPECT_EQ(verdict.rfind(place(), 0), 0u) << checked.err;

  // compile: the same line; after an error no file written, else all three.
  temp_folder out;
  const cli_result compiled = run({"compile", line_path(), train_path(), "--out", out.path()});
  EXPECT_EQ(compiled.status, m.status) << compiled.err;
  EXPECT_EQ(verdict_line(compiled.err), verdict) << compiled.err;
  EXPECT_EQ(names_in(out.path()).size(), m.status ? 0u : 3u);

  // The page: serve's compile of the files, its problems as the page lists them.
  source_run page;
  std::vector<diagnostic> told;
  diagnostic_engine engine(keeper(told));
  ASSERT_EQ(parse_source_run(*find_command("serve"), {line_path(), train_path()}, {}, page, engine),
            exit_clean);
  ASSERT_EQ(read_sources(page, engine), exit_clean);
  const checked_run served = run_checked(page, engine);
  EXPECT_EQ(served.exit_status(), m.status);
  // Warnings may come before an error (an off-grid start); the first of the verdict's is the row's.
  const std::vector<problem> problems = problems_of(served.diagnostics, nullptr);
  const auto found = std::find_if(problems.begin(), problems.end(), [&](const problem& p) {
    return error() ? p.error : p.text.find(std::string("[-W") + m.kind + "]") != std::string::npos;
  });
  ASSERT_NE(found, problems.end());
  EXPECT_EQ(found->where, at_fault() + ":" + std::to_string(m.line));

  // The editor: both files open as they stand on disk (UTF-8 as the editor shows it).
  std::vector<json> sent;
  lsp_server editor(check_in_memory, [&](const json& message) { sent.push_back(message); });
  // Each message handled and what it marked checked, as the server does once its input waits.
  auto send = [&](const json& message) {
    editor.handle(message.dump());
    editor.check_pending();
  };
  send({{"jsonrpc", "2.0"},
        {"id", 0},
        {"method", "initialize"},
        {"params", {{"capabilities", json::object()}}}});
  for (const std::string& path : {line_path(), train_path()}) {
    std::string text = read_file(path);
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params",
           {{"textDocument",
             {{"uri", uri_of_path(path)}, {"languageId", "x"}, {"version", 1}, {"text", text}}}}}});
  }
  json last;
  for (const json& message : sent)
    if (message.value("method", "") == "textDocument/publishDiagnostics" &&
        message["params"]["uri"] == uri_of_path(at_fault()))
      last = message["params"]["diagnostics"];
  ASSERT_TRUE(last.is_array()) << last.dump();
  const auto in_editor = std::find_if(last.begin(), last.end(), [&](const json& d) {
    return error() ? d["severity"] == 1 : d.value("code", json()) == m.kind;
  });
  ASSERT_NE(in_editor, last.end()) << last.dump();
  EXPECT_EQ((*in_editor)["range"]["start"]["line"], m.line - 1) << last.dump();
}

INSTANTIATE_TEST_SUITE_P(Mistakes, OneVerdict, testing::ValuesIn(kMistakes),
                         [](const testing::TestParamInfo<mistake>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
