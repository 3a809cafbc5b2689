// SPDX-License-Identifier: MIT
// Runs a fuzz target once over every file given, or every file in the
// directories given, without libFuzzer: the regression inputs as a plain test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

void runOne(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "%s\n", file.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

}

int main(int argc, char **argv)
{
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        if (!std::filesystem::is_directory(given)) {
            runOne(given);
            ++inputs;
            continue;
        }
        for (const auto &entry : std::filesystem::directory_iterator(given)) {
            if (entry.is_regular_file()) {
                runOne(entry.path());
                ++inputs;
            }
        }
    }
    std::fprintf(stderr, "%d inputs, every invariant held\n", inputs);
    return inputs > 0 ? 0 : 1;
}
