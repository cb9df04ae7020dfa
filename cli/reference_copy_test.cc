// The repository carries its own copy of the reference data (testdata/reference/: the regression
// corpus, the built-in run's digests), so a clone tests itself anywhere. Where the shared
// reference folder stands beside the project, as it does where the data is kept, the copy must
// equal it byte for byte: the two cannot drift apart unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf8_path.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path repository_copy = fs::path(SC_SOURCE_DIR) / "testdata" / "reference";
const fs::path shared_reference = fs::path(SC_SOURCE_DIR) / ".." / "shared" / "reference";

// Every regular file below `folder`, as paths relative to it, in a stable order.
std::vector<fs::path> files_below(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ReferenceCopy, TheRepositoryCarriesTheCorpusAndTheDigests) {
  for (const char* name : {"builtin.sha256", "corpus-next/corpus.json", "corpus-next/corpus.tar.xz",
                           "corpus-next/README.md"})
    EXPECT_TRUE(fs::is_regular_file(repository_copy / name)) << (repository_copy / name);
}

TEST(ReferenceCopy, EqualsTheSharedReferenceWhereItStands) {
  if (!fs::is_directory(shared_reference))
    GTEST_SKIP() << "no shared reference beside the project (" << shared_reference
                 << "): the repository's copy is the reference";
  const std::vector<fs::path> files = files_below(repository_copy);
  ASSERT_FALSE(files.empty()) << repository_copy;
  for (const fs::path& name : files) {
    SCOPED_TRACE(text_of(name));
    const fs::path theirs = shared_reference / name;
    ASSERT_TRUE(fs::is_regular_file(theirs))
        << text_of(theirs) << " is missing: the repository holds a file the reference does not";
    // Compared as bytes: a difference names the file, not a megabyte of text.
    const bool same = read_file(text_of(repository_copy / name)) == read_file(text_of(theirs));
    EXPECT_TRUE(same) << text_of(repository_copy / name) << " differs from " << text_of(theirs);
  }
}

}  // namespace
