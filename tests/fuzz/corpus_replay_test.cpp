// Every input committed under fuzz/corpus/<target>/ through its target's entry. An entry
// aborts on a finding, so a failing input ends this program; its name is printed first.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "fuzz/fuzz_targets.h"

namespace Velorin::Kivuto::Fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus(const char* target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(KIVUTO_FUZZ_CORPUS) / target, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, EveryCommittedInputPasses) {
    const FuzzTarget& t = GetParam();
    const auto files = corpus(t.name);
    ASSERT_FALSE(files.empty()) << "no corpus in fuzz/corpus/" << t.name;
    for (const auto& f : files) {
        std::fprintf(stderr, "%s: %s\n", t.name, f.filename().c_str());
        const std::string bytes = bytesOf(f);
        EXPECT_EQ(t.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0) << f;
    }
    // And nothing at all, which a fuzzer tries first.
    EXPECT_EQ(t.entry(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(fuzzTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace Velorin::Kivuto::Fuzz
