// Every seed of the fuzz corpora and every input a fuzzer once found, replayed through the same
// checks the fuzzers run (a broken promise aborts with a line naming the target and the fault).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzTargets.h"
#include "platform/core/Log.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(BLOOMSHOT_TEST_DIR) / "fuzz" / kind / target;
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file())
                files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTargets::Target> {};

TEST_P(FuzzReplay, EveryKeptInputPassesTheChecks) {
    const FuzzTargets::Target& target = GetParam();
    const std::vector<fs::path> inputs = inputsOf(target.name);
    ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target.body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    Log::setEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzTargets::all()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bs
