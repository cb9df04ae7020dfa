// Every code that a row can cause is told at that row: the file, the line and the column, so
// that the author, the page and the editor can go there. The finishing pass's faults (11, 12,
// 13, 37) point at the slowdown they were placing cuts for, and a kilometre progressive off
// the 50 m step (2) at its row, though the line file is closed by then.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/error_codes.h"
#include "testing/memory_compile.h"

namespace {

// The line file: its general section, then `general` rows, then the main rows.
std::vector<std::string> line_file(std::vector<std::string> general,
                                   std::vector<std::string> main = {}) {
  std::vector<std::string> lines = {"[generale]"};
  if (general.empty()) general = {"lunghezza percorso,    82000"};
  lines.insert(lines.end(), general.begin(), general.end());
  lines.push_back("[pendenze]");
  lines.insert(lines.end(), main.begin(), main.end());
  lines.push_back("[fine]");
  return lines;
}
std::vector<std::string> train_file(std::vector<std::string> rows) {
  rows.insert(rows.begin(), "[generale]");
  rows.push_back("[fine]");
  return rows;
}

std::string board(int32_t p) {
  return "indicatori_vmax, " + std::to_string(p) + ", 30, 30, 30, 0, , , , 0";
}
std::string signal(int32_t p) {
  return "segnale, " + std::to_string(p) + ", 2, 5, 6, 1, 0, 0, 0, 0, 0, 0";
}
std::string slowdown(int32_t x, int32_t l, int32_t v = 60) {
  return "rallentamento, " + std::to_string(x) + ", " + std::to_string(v) + ", " +
         std::to_string(l) + ", 0, 0, 0";
}
std::string station(int32_t p, int32_t length, const std::string& name = "BORGO") {
  return "stazione, " + std::to_string(p) + ", 2, " + std::to_string(length) +
         ", 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, " + name;
}
std::string mountain(int32_t from, int32_t to) {
  return "montagna, " + std::to_string(from) + ", " + std::to_string(to) + ", 1";
}

struct fault_case {
  int32_t code;
  std::vector<std::string> line, train;
  char file;  // 'L' or 'T': where the row at fault stands
  int line_number;
  bool plan = false;
};

void PrintTo(const fault_case& c, std::ostream* os) { *os << "code " << c.code; }

std::vector<std::string> many(int n, std::string (*row)(int)) {
  std::vector<std::string> rows;
  for (int i = 0; i < n; ++i) rows.push_back(row(i));
  return rows;
}

std::vector<fault_case> cases() {
  const std::vector<std::string> plain_line = line_file({});
  const std::vector<std::string> plain_train = train_file({});
  // The line file's main rows start at line 4 ([generale], the length, [pendenze]); the train
  // file's rows at line 2.
  return {
      {1, line_file({"lunghezza percorso,    2000000"}), plain_train, 'L', 2},
      {2,
       line_file({"lunghezza percorso,    82000", "progressiva chilometrica uno, 1025, 3000, 0"}),
       plain_train, 'L', 3},
      {3, line_file({"lunghezza percorso,    82000", "ripetizione segnali 4 codici, 1025, 2000"}),
       plain_train, 'L', 3},
      {4, line_file({"lunghezza percorso,    82000", "ripetizione segnali 4 codici, 1000, 2025"}),
       plain_train, 'L', 3},
      {5, line_file({"lunghezza percorso,    82000", "ripetizione segnali codici, 1000, 2000"}),
       plain_train, 'L', 3},
      {6, line_file({}, {board(800), "cartello_indicatore, 820, (Km. 2.256)"}), plain_train, 'L',
       5},
      {7, plain_line, train_file({signal(1750), "abbattimento, 1800, 0"}), 'T', 3},
      {8, plain_line, train_file({station(1225, 400)}), 'T', 2},
      {9, plain_line, train_file({station(2000, 250)}), 'T', 2},
      {10, plain_line,
       train_file(many(81, [](int i) { return station(2000 + i * 1000, 200, "S"); })), 'T', 80},
      // A signal 7 cells before the warning board (cell 37), the two cells before it boards.
      {11, line_file({}, {board(1350), board(1400)}),
       train_file({signal(1450), slowdown(3000, 500)}), 'T', 3},
      // The near window before the start (cell 61) is cells 56 to 54: boards.
      {12, line_file({}, {board(2650), board(2700), board(2750)}),
       train_file({slowdown(3000, 1000)}), 'T', 2},
      // Cells 68 to 70, 8 cells into the slowdown, are boards.
      {13, line_file({}, {board(3350), board(3400), board(3450)}),
       train_file({slowdown(3000, 1000)}), 'T', 2},
      {15, plain_line, train_file({"velocita, 95000, 30"}), 'T', 2},
      {16, plain_line, train_file({signal(1750), signal(1760)}), 'T', 3},
      {17, plain_line, train_file({signal(1800), slowdown(3000, 500)}), 'T', 3},
      {18, plain_line, train_file({station(2000, 400), slowdown(2100, 500)}), 'T', 3},
      {19, plain_line, train_file({slowdown(9000, 0)}), 'T', 2},
      {20, plain_line, train_file({signal(1700), "rallentamento, 3000, 30, 500, 0, 1, 0"}), 'T', 3},
      {21, line_file({}, {"cartello_indicatore, 800, (Km. 2.256)", board(820)}), plain_train, 'L',
       5},
      {22, plain_line, train_file({station(2000, 400), station(2400, 200, "BIVIO")}), 'T', 3},
      {24, plain_line, train_file({station(0, 200)}), 'T', 2},
      {25, plain_line, train_file({"sabbia, 6.5"}), 'T', 2},
      {26, line_file({}, {board(-100)}), plain_train, 'L', 4},
      {27, line_file({}, {mountain(88000, 95000)}), plain_train, 'L', 4},
      {28, line_file({}, many(81, [](int i) { return mountain(1000 + i * 500, 1200 + i * 500); })),
       plain_train, 'L', 84},
      {29, line_file({}, {"curvad6,  81900,  50000"}), plain_train, 'L', 4, true},
      {30,
       line_file({}, many(81,
                          [](int i) {
                            return "cartello_indicatore, " + std::to_string(1000 + i * 500) + ", T";
                          })),
       plain_train, 'L', 84},
      {31, line_file({}, {"cartello_indicatore, 1000, " + std::string(70000, 'x')}), plain_train,
       'L', 4},
      {32, plain_line, train_file({"abbattimento, -100, 0"}), 'T', 2},
      {33, plain_line, train_file({signal(300)}), 'T', 2},
      {34, plain_line, train_file({station(88200, 6000)}), 'T', 2},
      {35, plain_line, train_file({slowdown(88000, 5000)}), 'T', 2},
      {36, plain_line, train_file({station(2000, 200, std::string(70000, 'N'))}), 'T', 2},
      // The exit scan from the end cell (1771) runs past the last cell (1780).
      {37, plain_line, train_file({slowdown(88000, 500)}), 'T', 2},
      {103, line_file({}, {"curvad,  1000,  200"}), plain_train, 'L', 4, true},
  };
}

class FaultPlace : public testing::TestWithParam<fault_case> {};

TEST_P(FaultPlace, IsToldAtTheRowThatCausedIt) {
  const fault_case& c = GetParam();
  // The whole run, finishing pass included, from the files in memory; nothing is written.
  Form1 form;
  std::ostringstream console;
  std::vector<diagnostic> told;
  form.console = &console;
  form.route_name = "Mini";
  form.train_number = "42";
  form.write_binaries = false;
  form.memory_files.emplace();
  (*form.memory_files)[line_file_name("Mini")] = crlf_text(c.line);
  (*form.memory_files)[train_file_name("Mini", "42")] = crlf_text(c.train);
  form.diagnostics.send_to(keeper(told));
  form.memorizza_percorso(c.plan ? 1 : 0);
  const diagnostic* fault = nullptr;
  for (const diagnostic& d : told)
    if (d.level == severity::error && d.code == c.code) fault = fault ? fault : &d;
  std::ostringstream printed;
  for (const diagnostic& d : told) print_diagnostic(printed, d);
  ASSERT_NE(fault, nullptr) << printed.str();
  EXPECT_EQ(fault->where.file, c.file == 'L' ? "Mini_linea.txt" : "Mini_42-.txt") << printed.str();
  EXPECT_EQ(fault->where.line, c.line_number) << printed.str();
  EXPECT_GT(fault->where.column, 0) << printed.str();
  EXPECT_FALSE(fault->where.text.empty()) << printed.str();
}

INSTANTIATE_TEST_SUITE_P(EveryCode, FaultPlace, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<fault_case>& test) {
                           return "code_" + std::to_string(test.param.code);
                         });

// The table above holds every code a row can cause: a new code needs a case. The others belong
// to a file as a whole (101, 102) or to the stamping (1250, 1251).
TEST(FaultPlace, EveryCodeOfARowHasACase) {
  std::set<int32_t> covered;
  for (const fault_case& c : cases()) covered.insert(c.code);
  for (const error_code_info& info : error_code_table()) {
    if (info.code == 101 || info.code == 102 || info.code == 1250 || info.code == 1251) continue;
    EXPECT_TRUE(covered.count(info.code)) << "no case for code " << info.code;
  }
}

}  // namespace
