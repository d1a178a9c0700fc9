// The content loader's fuzz entry over its seed corpus: the damaged files of fuzz/corpus/content
// and every shipped prefab and level. Each must load or be refused with an error naming the
// file; the entry aborts otherwise, and the sanitizers of the test build watch every step.
// (A fuzzing session proper builds the entry with libFuzzer: scripts/fuzz-smoke.sh --content.)
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Seeds() {
  const fs::path root(RQ_SOURCE_DIR);
  std::vector<fs::path> files;
  for (const fs::path& dir : {root / "fuzz/corpus/content", root / "content/prefabs", root / "content/levels"})
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

TEST(ContentFuzzSeedsTest, EverySeedLoadsOrIsRefusedWithItsFileNamed) {
  const std::vector<fs::path> seeds = Seeds();
  ASSERT_GT(seeds.size(), 20u) << "the corpus and the shipped content are there";
  for (const fs::path& seed : seeds) {
    SCOPED_TRACE(seed.string());
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

}  // namespace
