// The four faces of a check give one verdict on the same sources: `check`, `compile`, the page
// (`serve`'s compile, as it lists its problems) and the editor (the language server, its buffers
// as the files hold them). Each mistake here once passed as clean in at least one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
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
  std::string train;  // the train file; the line file is kLine
  int line;           // the train file's line the error stands at
};

void PrintTo(const mistake& m, std::ostream* os) { *os << m.name; }

const mistake kMistakes[] = {
    {"slowdown_of_length_0", kTrainHead + "rallentamento, 9000, 60, 0, 0, 1, 0\r\n[fine]\r\n", 5},
    {"slowdown_length_the_rounding_swallows",
     kTrainHead + "rallentamento, 1525, 60, 50, 0, 0, 0\r\n[fine]\r\n", 5},
    {"negative_slowdown_length",
     kTrainHead + "rallentamento, 9000, 60, -500, 0, 1, 0\r\n[fine]\r\n", 5},
    {"train_file_without_its_general_section",
     "numero vetture,    8\r\nvelocita,   0,    100\r\n[fine]\r\n", 1},
    {"accented_name_saved_as_utf8",
     kTrainHead + "stazione, 5000, 2, 400, 0,0,0, 2,1,0, 2,1,1, 60, 8,25,0, PONT\xC3\x88 ALTO\r\n"
                  "[fine]\r\n",
     5},
};

class OneVerdict : public testing::TestWithParam<mistake> {
 protected:
  void SetUp() override {
    write_file(line_path(), kLine);
    write_file(train_path(), GetParam().train);
  }
  std::string line_path() const { return folder.file("Mini_linea.txt"); }
  std::string train_path() const { return folder.file("Mini_42-.txt"); }
  // The place every face must name: the train file and the line at fault.
  std::string place() const { return train_path() + ":" + std::to_string(GetParam().line) + ":"; }

  temp_folder folder;
};

TEST_P(OneVerdict, CheckCompileThePageAndTheEditorAgree) {
  // check: an error at the row, status 1.
  const cli_result checked = run({"check", line_path(), train_path()});
  EXPECT_EQ(checked.status, 1) << checked.err;
  EXPECT_EQ(checked.err.rfind(place(), 0), 0u) << checked.err;
  EXPECT_NE(checked.err.find(": error"), std::string::npos) << checked.err;

  // compile: the same first words, status 1, no file written.
  temp_folder out;
  const cli_result compiled = run({"compile", line_path(), train_path(), "--out", out.path()});
  EXPECT_EQ(compiled.status, 1) << compiled.err;
  EXPECT_EQ(compiled.err.substr(0, compiled.err.find('\n')),
            checked.err.substr(0, checked.err.find('\n')));
  EXPECT_EQ(names_in(out.path()), std::vector<std::string>{});

  // The page: serve's compile of the files, its problems as the page lists them.
  source_run page;
  std::vector<diagnostic> told;
  diagnostic_engine engine(keeper(told));
  ASSERT_EQ(parse_source_run(*find_command("serve"), {line_path(), train_path()}, {}, page, engine),
            exit_clean);
  ASSERT_EQ(read_sources(page, engine), exit_clean);
  const checked_run served = run_checked(page, engine);
  EXPECT_EQ(served.exit_status(), 1);
  // Warnings may come first (an off-grid start); the first error is the row's.
  const std::vector<problem> problems = problems_of(served.diagnostics, nullptr);
  const auto error =
      std::find_if(problems.begin(), problems.end(), [](const problem& p) { return p.error; });
  ASSERT_NE(error, problems.end());
  EXPECT_EQ(error->where, train_path() + ":" + std::to_string(GetParam().line));

  // The editor: both files open as they stand on disk (UTF-8 as the editor shows it).
  std::vector<json> sent;
  lsp_server editor(check_in_memory, [&](const json& m) { sent.push_back(m); });
  auto send = [&](const json& m) { editor.handle(m.dump()); };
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
  for (const json& m : sent)
    if (m.value("method", "") == "textDocument/publishDiagnostics" &&
        m["params"]["uri"] == uri_of_path(train_path()))
      last = m["params"]["diagnostics"];
  ASSERT_TRUE(last.is_array()) << last.dump();
  const auto first_error =
      std::find_if(last.begin(), last.end(), [](const json& d) { return d["severity"] == 1; });
  ASSERT_NE(first_error, last.end()) << last.dump();
  EXPECT_EQ((*first_error)["range"]["start"]["line"], GetParam().line - 1) << last.dump();
}

INSTANTIATE_TEST_SUITE_P(Mistakes, OneVerdict, testing::ValuesIn(kMistakes),
                         [](const testing::TestParamInfo<mistake>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
