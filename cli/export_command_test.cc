/*
 * Drives the export command end to end through run() and checks what a user would see: the exit
 * status, each line on standard error, the paths on standard output and the folder's contents
 * afterwards. Each test or table case starts from a fresh temp_folder, sets up what stands at the
 * two source names (nothing, the built-in bytes, an edited file, a folder, a FIFO, a link or an
 * unreadable file) and runs export with or without --out and --force. The expected bytes come from
 * the built-in rows, so these tests decide which files are written and when, not how a source is
 * formatted. The statuses asserted are 0 for a clean run, 2 for wrong usage and 3 for a refusal or
 * a failed write.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "cli/run_cli.h"
#include "files/line_table.h"
#include "builtin/builtin_scenario.h"
#include "testing/system_words.h"
#include "testing/temp_folder.h"
#include "cli/commands.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// The names the built-in route and train give the two sources; every check looks up files in the
// output folder by these names.
const std::string kLineFile = "Zenvro_Quarvel_linea.txt";
const std::string kTrainFile = "Zenvro_Quarvel_2417-.txt";

// Expected contents are built from the built-in row tables through make_line_table and
// text_file_bytes, so a change to the rows or to the serialiser moves the expectation with it.
std::string builtin_line_bytes() { return text_file_bytes(make_line_table(builtin_line_rows())); }
std::string builtin_train_bytes() { return text_file_bytes(make_line_table(builtin_train_rows())); }

// A file of another name that is already in the folder must survive the run byte for byte.
TEST(Export, WritesTheTwoSourcesAndTouchesNothingElse) {
  temp_folder dir;
  write_file(dir.file("notes of mine.txt"), "keep me\n");
  cli_result r = run({"export", "--out", dir.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The expected listing is in byte order: "Zenvro_Quarvel_2417-.txt" comes before
  // "Zenvro_Quarvel_linea.txt" because '2' is below 'l', and both come before "notes of mine.txt"
  // because capital 'Z' is below 'n'.
  EXPECT_EQ(names_in(dir.path()),
            (std::vector<std::string>{kTrainFile, kLineFile, "notes of mine.txt"}));
  EXPECT_EQ(read_file(dir.file("notes of mine.txt")), "keep me\n");
  EXPECT_EQ(read_file(dir.file(kLineFile)), builtin_line_bytes());
  EXPECT_EQ(read_file(dir.file(kTrainFile)), builtin_train_bytes());
  // Standard output gives the line file first and then the train file, one path per line, whatever
  // order the folder lists them in.
  EXPECT_EQ(r.out, dir.file(kLineFile) + "\n" + dir.file(kTrainFile) + "\n");
}

// What stands at each source's name before the export, as bytes; nothing when no file does.
using maybe_bytes = std::optional<std::string>;

// A file's modification time is set back an hour before the run, so a file rewritten with the
// same bytes is told from one left as it was.
void set_back(const std::string& path) {
  // An hour is far coarser than any file time resolution, so a file rewritten during the run shows
  // a time an hour after the one recorded.
  const fs::path p = path_of(path);
  fs::last_write_time(p, fs::last_write_time(p) - std::chrono::hours(1));
}

// Each case sets up both names, runs export once and checks status, messages, contents and times.
// In the cases, {} means no file stands at that name, while std::string() means an empty file is
// there, and only the empty file is a difference that must be refused.
TEST(Export, KeepsAFileThatDiffersUnlessForcedAndWritesNothingThen) {
  const std::string line = builtin_line_bytes(), train = builtin_train_bytes();
  // The content only has to differ from both built-in sources. The same text is used for the line
  // and the train file.
  const std::string edited = "[generale]\r\nlunghezza percorso, 6000\r\n[fine]\r\n";
  const std::string differs = "exists and differs from the built-in source";
  const std::string kept = "already holds the built-in source; left as it is";
  // line_after and train_after are checked only where a file existed before or the run succeeded.
  // For a refused case with no file before, the name must stay empty, and the "" given there is
  // never read.
  const struct {
    const char* what;
    maybe_bytes line_before, train_before;
    bool force;
    int status;
    // Each line told on standard error, its source's name and what it says.
    std::vector<std::pair<std::string, std::string>> told;
    std::string line_after, train_after;
  } cases[] = {
      {"no file", {}, {}, false, 0, {}, line, train},
      {"the same bytes", line, train, false, 0, {{kLineFile, kept}, {kTrainFile, kept}}, line,
       train},
      {"one the same, one missing", line, {}, false, 0, {{kLineFile, kept}}, line, train},
      {"both edited", edited, edited, false, 3, {{kLineFile, differs}, {kTrainFile, differs}},
       edited, edited},
      {"both edited, forced", edited, edited, true, 0, {}, line, train},
      {"the same bytes, forced", line, train, true, 0, {{kLineFile, kept}, {kTrainFile, kept}},
       line, train},
      // The file that may be written is not written either.
      {"one edited, the other missing", {}, edited, false, 3, {{kTrainFile, differs}}, "",
       edited},
      {"one edited, the other the same", edited, train, false, 3, {{kLineFile, differs}}, edited,
       train},
      // The source with a line added and the source cut short hold all but one of its bytes.
      {"longer by a line", line + "x\r\n", train, false, 3, {{kLineFile, differs}},
       line + "x\r\n", train},
      {"shorter by a byte", line, train.substr(1), false, 3, {{kTrainFile, differs}}, line,
       train.substr(1)},
      {"empty", std::string(), train, false, 3, {{kLineFile, differs}}, "", train},
  };
  // A fresh folder per case, so no case sees the files or the times left by another.
  for (const auto& c : cases) {
    temp_folder dir;
    if (c.line_before) write_file(dir.file(kLineFile), *c.line_before);
    if (c.train_before) write_file(dir.file(kTrainFile), *c.train_before);
    // Times are read after set_back, so the comparison further down tells a kept file from one
    // rewritten with the same bytes.
    std::map<std::string, fs::file_time_type> times;
    for (const std::string& name : names_in(dir.path())) {
      set_back(dir.file(name));
      times[name] = fs::last_write_time(path_of(dir.file(name)));
    }
    std::vector<std::string> args = {"export", "--out", dir.path()};
    if (c.force) args.push_back("--force");
    cli_result r = run(args);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    std::vector<std::string> lines;
    std::istringstream err(r.err);
    for (std::string l; std::getline(err, l);) lines.push_back(l);
    // ASSERT rather than EXPECT: on a count mismatch the loop below would index told out of range,
    // so the whole test stops there, cases after it included.
    ASSERT_EQ(lines.size(), c.told.size()) << c.what << ": " << r.err;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Each message starts with the program's name, the source's full path and a blank.
      // rfind(start, 0) == 0 is a prefix test.
      const std::string start = "scenario-compiler: " + dir.file(c.told[i].first) + " ";
      EXPECT_EQ(lines[i].rfind(start, 0), 0u) << c.what << ": " << lines[i];
      EXPECT_NE(lines[i].find(c.told[i].second), std::string::npos) << c.what << ": " << lines[i];
      // Every message of a refused run ends with the advice, including for the source that would
      // have been written had the other allowed it.
      if (c.status != 0) {
        EXPECT_NE(lines[i].find("move it away or give --force"), std::string::npos) << lines[i];
      }
    }
    const struct {
      const std::string& name;
      const maybe_bytes& before;
      const std::string& after;
    } files[] = {{kLineFile, c.line_before, c.line_after}, {kTrainFile, c.train_before, c.train_after}};
    for (const auto& f : files) {
      const std::string path = dir.file(f.name);
      // Refusal is all or nothing. In "one edited, the other missing" the line file's name was
      // free, yet it must still not exist after the run.
      if (c.status != 0 && !f.before) {  // a refusal writes nothing
        EXPECT_FALSE(fs::exists(path_of(path))) << c.what << ": " << f.name;
        continue;
      }
      EXPECT_EQ(read_file(path), f.after) << c.what << ": " << f.name;
      // A file that held what it holds after was left alone, not written again.
      if (f.before == f.after) {
        EXPECT_EQ(fs::last_write_time(path_of(path)), times[f.name]) << c.what << ": " << f.name;
      }
    }
    // Paths go to standard output only on success. A refusal prints nothing there.
    EXPECT_EQ(r.out, c.status == 0 ? dir.file(kLineFile) + "\n" + dir.file(kTrainFile) + "\n" : "")
        << c.what;
  }
}

// The current folder is process-wide state. It is restored straight after run, before any check,
// so later tests do not run from inside a folder about to be removed.
TEST(Export, WritesIntoTheCurrentFolderByDefault) {
  temp_folder dir;
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  cli_result r = run({"export"});
  std::filesystem::current_path(before);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{kTrainFile, kLineFile}));
}

// --out names a regular file, so writing into it fails. There must be exactly one message line,
// naming the line file and the system's wording for "not a folder", and nothing may be created
// beside "plain" or written into it.
TEST(Export, AFolderThatCannotBeWrittenGivesOneMessageAndStatus3) {
  temp_folder dir;
  write_file(dir.file("plain"), "not a folder");
  cli_result r = run({"export", "--out", dir.file("plain")});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(kLineFile), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(system_words(failure_kind::not_a_folder)), std::string::npos) << r.err;
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"plain"});
  EXPECT_EQ(read_file(dir.file("plain")), "not a folder");
}

// Something of a source's name that is no file is never replaced, --force or not; a link is
// replaced as a link, never written through.
TEST(Export, AFolderOrALinkInTheWay) {
  // told is a prefix of the single line expected on standard error, and empty means standard error
  // stays silent. kind_after is read with symlink_status, so a link is seen as a link and not as
  // what it leads to.
  const struct {
    const char* what;
    std::function<void(const temp_folder&)> make;  // puts it at the line file's name
    bool force;
    int status;
    std::string told;  // what the one line on standard error says of it, if any
    // After the run: what stands at the line file's name, and what the link leads to.
    fs::file_type kind_after;
    std::string bytes_after;
  } cases[] = {
      {"a folder", [](const temp_folder& t) { fs::create_directory(path_of(t.file(kLineFile))); },
       false, 3, "is a folder, not a file; export wrote nothing", fs::file_type::directory, ""},
      {"a folder, forced",
       [](const temp_folder& t) { fs::create_directory(path_of(t.file(kLineFile))); }, true, 3,
       "is a folder, not a file; export wrote nothing", fs::file_type::directory, ""},
  // Links need a privilege on Windows (and Wine makes none); FIFOs in a folder are POSIX's.
#ifndef _WIN32
      {"a FIFO, forced", [](const temp_folder& t) { mkfifo(t.file(kLineFile).c_str(), 0666); },
       true, 3, "is a FIFO, not a file", fs::file_type::fifo, ""},
      {"a link to the built-in source",
       [](const temp_folder& t) {
         // The link's target holds the built-in bytes. export reads through the link, finds them
         // the same and leaves the link itself in place.
         write_file(t.file("mine.txt"), builtin_line_bytes());
         fs::create_symlink("mine.txt", t.file(kLineFile));
       },
       false, 0, "already holds the built-in source; left as it is", fs::file_type::symlink,
       builtin_line_bytes()},
      {"a link to an edited file",
       [](const temp_folder& t) {
         // Without --force a link to a file that differs is refused, because replacing the link
         // would detach the name from the author's file.
         write_file(t.file("mine.txt"), "my edits");
         fs::create_symlink("mine.txt", t.file(kLineFile));
       },
       false, 3, "is a link to a file that differs from the built-in source; export would "
                 "replace the link with a file, so export wrote nothing",
       fs::file_type::symlink, "my edits"},
      {"a link to an edited file, forced",
       [](const temp_folder& t) {
         // With --force the link's name becomes a regular file holding the built-in bytes, while
         // "mine.txt" keeps "my edits": the link was replaced, not written through.
         write_file(t.file("mine.txt"), "my edits");
         fs::create_symlink("mine.txt", t.file(kLineFile));
       },
       true, 0, "", fs::file_type::regular, "my edits"},
      {"a link to nothing",
       [](const temp_folder& t) { fs::create_symlink("mine.txt", t.file(kLineFile)); }, false,
       3, "is a link to nothing", fs::file_type::symlink, ""},
      {"a link to nothing, forced",
       [](const temp_folder& t) { fs::create_symlink("mine.txt", t.file(kLineFile)); }, true, 0,
       "", fs::file_type::regular, ""},
      {"a link to itself",
       [](const temp_folder& t) { fs::create_symlink(kLineFile, t.file(kLineFile)); }, false, 3,
       "is a link that cannot be read (Too many levels of symbolic links)",
       fs::file_type::symlink, ""},
      {"a link to a folder",
       [](const temp_folder& t) {
         // A link to a folder is refused as "something other than a file", even though the entry
         // at the name is itself a link.
         fs::create_directory(path_of(t.file("mine.txt")));
         fs::create_symlink("mine.txt", t.file(kLineFile));
       },
       false, 3, "is a link to something other than a file", fs::file_type::symlink, ""},
#endif
  };
  // Each case runs in its own folder, since every case puts something at the same name.
  for (const auto& c : cases) {
    temp_folder dir;
    c.make(dir);
    std::vector<std::string> args = {"export", "--out", dir.path()};
    if (c.force) args.push_back("--force");
    cli_result r = run(args);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    if (c.told.empty()) {
      EXPECT_EQ(r.err, "") << c.what;
    } else {
      EXPECT_EQ(r.err.rfind("scenario-compiler: " + dir.file(kLineFile) + " " + c.told, 0), 0u)
          << c.what << ": " << r.err;
      // Exactly one line: only the line file's name is blocked, and the train file, whose name is
      // free, adds no message.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    }
    const fs::path line = path_of(dir.file(kLineFile));
    // symlink_status does not follow links, so a link replaced by a file shows up as a regular
    // type.
    EXPECT_EQ(fs::symlink_status(line).type(), c.kind_after) << c.what;
    // Whatever the link led to is as it was, and nothing was made there.
    const fs::path mine = path_of(dir.file("mine.txt"));
    // Checked only where "mine.txt" is a regular file. In the folder case it is a directory, and
    // in the dangling cases it does not exist.
    if (fs::is_regular_file(mine)) {
      EXPECT_EQ(read_file(dir.file("mine.txt")), c.bytes_after) << c.what;
    }
    if (c.kind_after == fs::file_type::regular) {
      EXPECT_EQ(read_file(dir.file(kLineFile)), builtin_line_bytes()) << c.what;
      // In "a link to nothing, forced" no file may appear at the dangling link's target: the new
      // file took the link's name instead.
      if (c.bytes_after.empty()) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(mine))) << c.what;
      }
    }
    // The train file's name was free in every case, yet it exists only after a successful run,
    // since a refusal writes neither source.
    EXPECT_EQ(fs::exists(path_of(dir.file(kTrainFile))), c.status == 0) << c.what;
  }
}

#ifndef _WIN32
// With no permissions at all the read fails. Without --force the file is kept, because export
// cannot compare it to the built-in source.
TEST(Export, AFileThatCannotBeReadIsKeptUnlessForced) {
  temp_folder dir;
  write_file(dir.file(kLineFile), "my edits");
  fs::permissions(path_of(dir.file(kLineFile)), fs::perms::none);
  // A process running as root reads the file anyway and export would see it as readable, so the
  // test skips rather than expect a refusal.
  if (fs::exists(path_of(dir.file(kLineFile))) && std::ifstream(dir.file(kLineFile)).is_open())
    GTEST_SKIP() << "a file without permissions is read here (as root)";
  cli_result r = run({"export", "--out", dir.path()});
  EXPECT_EQ(r.status, 3);
  // "Permission denied" is the system's text for the failed read. The message has the reason, why
  // it matters and the advice on a single line.
  EXPECT_EQ(r.err, "scenario-compiler: " + dir.file(kLineFile) +
                       " exists but cannot be read (Permission denied); export cannot tell "
                       "whether it holds your edits, so export wrote nothing: move it away or "
                       "give --force\n");
  // The refusal left only the unreadable file. The train file was not written either.
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{kLineFile});
  // With --force the file is replaced without ever being read: both sources are written with the
  // built-in bytes.
  r = run({"export", "--out", dir.path(), "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir.file(kLineFile)), builtin_line_bytes());
  EXPECT_EQ(read_file(dir.file(kTrainFile)), builtin_train_bytes());
}
#endif

// Three kinds of misuse: a stray positional argument, an option export does not accept (--no-plan
// is one of compile's), and --out with no value. Each must exit with 2 and print export's usage.
TEST(Export, WrongUsageExitsWith2) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"export", "extra"},
                                               {"export", "--no-plan"},
                                               {"export", "--out"}}) {
    cli_result r = run(args);
    // args.back() is enough to tell the three cases apart in a failure.
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("usage: scenario-compiler export"), std::string::npos) << r.err;
  }
}

}  // namespace
