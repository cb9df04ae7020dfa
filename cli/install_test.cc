// `cmake --install` of this build tree into a fresh prefix: the program, its two manual pages
// (also as HTML, with a README), its bash completion, the module that serve loads, and the editor
// support (the VS Code extension, when this build makes it, and the Neovim configuration, which
// a real Neovim finds there by itself), and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "cli/format_reference.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Install : ::testing::Test {
  static void SetUpTestSuite() {
#ifdef _WIN32
    return;  // see SetUp
#endif
    prefix = new temp_folder;
    std::string command = std::string("'") + SC_CMAKE_COMMAND + "' --install '" + SC_BUILD_DIR +
                          "' --prefix " + prefix->path() + " >" + prefix->file("install.log") +
                          " 2>&1";
    status = std::system(command.c_str());
  }
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "cmake --install and the installed tree's checks run on the build host";
#endif
  }
  static void TearDownTestSuite() {
    delete prefix;
    prefix = nullptr;
  }
  // Runs `command` in a shell and returns what it printed on both outputs; `ok` says if it ended
  // with status 0.
  static std::string shell(const std::string& command, bool& ok) {
    temp_folder scratch;
    ok = std::system(("{ " + command + "; } >" + scratch.file("out") + " 2>&1").c_str()) == 0;
    return read_file(scratch.file("out"));
  }
  static std::string path(const char* relative) { return prefix->file(relative); }

  static inline temp_folder* prefix = nullptr;
  static inline int status = -1;
};

const char* const kInstalled[] = {
    "bin/scenario-compiler",
    "share/man/man1/scenario-compiler.1",
    "share/man/man5/scenario-compiler-format.5",
    "share/bash-completion/completions/scenario-compiler",
    "lib/scenario-compiler/scenario-compiler-preview.so",  // the HTTP side of serve
    "share/doc/scenario-compiler/README",
    "share/doc/scenario-compiler/scenario-compiler.html",  // the pages as HTML
    "share/doc/scenario-compiler/scenario-compiler-format.html",
    // Where Neovim looks on its data folders: the plugin it loads at start, and what it requires.
    "share/nvim/site/plugin/scenario_compiler.lua",
    "share/nvim/site/lua/scenario_compiler.lua",
};

// The VS Code extension, installed when the build made it: a build configured where node, npm
// and editors/vscode/node_modules/.bin/vsce were makes it with `all`, which the tests come after
// (cmake/editors.cmake), so there it must be installed; a build without them installs the rest.
const char kVsix[] = "share/scenario-compiler/scenario-compiler.vsix";

TEST_F(Install, TheProgramItsPagesItsCompletionItsEditorSupportAndNothingElse) {
  ASSERT_EQ(status, 0) << read_file(path("install.log"));
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(prefix->path()))
    if (!e.is_directory() && e.path().filename() != "install.log")
      files.insert(fs::relative(e.path(), prefix->path()).string());
  std::set<std::string> expected(std::begin(kInstalled), std::end(kInstalled));
  if (SC_VSIX_BUILT) expected.insert(kVsix);
  EXPECT_EQ(files, expected);
  if (SC_VSIX_BUILT) {
    EXPECT_EQ(read_file(path(kVsix)),
              read_file(std::string(SC_BUILD_DIR) + "/scenario-compiler.vsix"));
  }
  EXPECT_NE(fs::status(path("bin/scenario-compiler")).permissions() & fs::perms::owner_exec,
            fs::perms::none);
}

TEST_F(Install, TheInstalledProgramRuns) {
  ASSERT_EQ(status, 0) << read_file(path("install.log"));
  bool ok = false;
  EXPECT_EQ(shell(path("bin/scenario-compiler") + " --version", ok),
            std::string("scenario-compiler ") + SC_VERSION + "\n");
  EXPECT_TRUE(ok);
  std::ostringstream reference;
  print_format_reference(reference);
  EXPECT_EQ(shell(path("bin/scenario-compiler") + " help format", ok), reference.str());
  EXPECT_TRUE(ok);
}

TEST_F(Install, TheCompletionLoadsAndCompletesCommands) {
  ASSERT_EQ(status, 0) << read_file(path("install.log"));
  bool ok = false;
  std::string out = shell("bash --norc -c 'source " +
                              path("share/bash-completion/completions/scenario-compiler") +
                              "; complete -p scenario-compiler; COMP_WORDS=(scenario-compiler in);"
                              " COMP_CWORD=1; _scenario_compiler; echo \"${COMPREPLY[*]}\"'",
                          ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_EQ(out, "complete -F _scenario_compiler scenario-compiler\ninspect\n");
}

TEST_F(Install, ThePagesRenderWithoutWarnings) {
  ASSERT_EQ(status, 0) << read_file(path("install.log"));
  bool have = false;
  shell("command -v man && command -v groff", have);
  if (!have) GTEST_SKIP() << "man or groff is not installed";
  struct {
    const char* page;
    const char* title;
  } pages[] = {{"share/man/man1/scenario-compiler.1", "SCENARIO-COMPILER(1)"},
               {"share/man/man5/scenario-compiler-format.5", "SCENARIO-COMPILER-FORMAT(5)"}};
  for (const auto& p : pages) {
    bool ok = false;
    EXPECT_EQ(shell("groff -man -ww -z " + path(p.page), ok), "") << p.page;
    EXPECT_TRUE(ok) << p.page;
    std::string shown = shell("MANWIDTH=80 man -P cat -l " + path(p.page), ok);
    EXPECT_TRUE(ok) << shown;
    EXPECT_EQ(shown.rfind(p.title, 0), 0u) << shown;
    EXPECT_NE(shown.find("SEE ALSO"), std::string::npos) << shown;
  }
}

// A real headless Neovim, as an author with no configuration of their own starts it, finds the
// installed configuration by itself: with the prefix's share/ among its data folders
// (XDG_DATA_DIRS, as /usr/local/share and /usr/share are by default) and as its data home
// (XDG_DATA_HOME, ~/.local/share by default), the plugin under share/nvim/site/plugin/ attaches a
// line file and a train file to the server of the program installed in bin/, found there with
// no scenario-compiler on PATH, which tells a row it does not know.
TEST_F(Install, NeovimFindsTheInstalledConfigurationByItself) {
  ASSERT_EQ(status, 0) << read_file(path("install.log"));
  bool have = false;
  std::string nvim = shell("command -v nvim", have);
  if (!have) GTEST_SKIP() << "nvim is not installed";
  nvim.erase(nvim.find_last_not_of('\n') + 1);
  temp_folder work;
  bool ok = false;
  std::string exported = shell(path("bin/scenario-compiler") + " export --out " + work.path(), ok);
  ASSERT_TRUE(ok) << exported;
  const struct {
    const char* variable;
    const char* file;
  } ways[] = {{"XDG_DATA_DIRS", "Zenvro_Quarvel_linea.txt"},
              {"XDG_DATA_HOME", "Zenvro_Quarvel_2417-.txt"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.variable);
    const std::string home = work.file(std::string("home-") + way.variable);
    // An empty home, its own configuration, data, state and cache folders; PATH without the
    // program. The variable under test, set last, names the prefix's share/.
    const std::string command =
        "env -i HOME=" + home + " PATH=/usr/bin:/bin XDG_CONFIG_HOME=" + home +
        "/.config XDG_DATA_HOME=" + home + "/.local/share XDG_STATE_HOME=" + home +
        "/.local/state XDG_CACHE_HOME=" + home + "/.cache " + way.variable + "=" +
        prefix->file("share") + " " + nvim + " --headless -i NONE -n " + work.file(way.file) +
        " -c 'luafile " + SC_SOURCE_DIR + "/editors/neovim/installed_test.lua'";
    std::string out = shell("mkdir -p " + home + " && " + command, ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_NE(out.find(prefix->file("share/nvim/site/plugin/scenario_compiler.lua")),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("filetype scenario\n"), std::string::npos) << out;
    EXPECT_NE(out.find("attached scenario-compiler: " + path("bin/scenario-compiler") + " lsp\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(":1 [unknown-row]\n"), std::string::npos) << out;
  }
}

}  // namespace
