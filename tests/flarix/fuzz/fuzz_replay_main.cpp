// Driver of a fuzz target where libFuzzer is not at hand: runs the target over its built-in seeds
// and over every file (or every file in every folder) named on the command line.
// "--write-seeds FOLDER" writes the built-in seeds as files, to start a libFuzzer corpus.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> FuzzSeeds();

namespace {

void Run(const std::vector<uint8_t>& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

size_t RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Run(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::vector<uint8_t>> seeds = FuzzSeeds();
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        std::filesystem::create_directories(argv[2]);
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(std::filesystem::path(argv[2]) / ("seed-" + std::to_string(i)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()), (std::streamsize)seeds[i].size());
        }
        return 0;
    }
    size_t runs = 0;
    for (const std::vector<uint8_t>& s : seeds) {
        Run(s);
        ++runs;
    }
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) runs += RunFile(e.path());
        } else {
            runs += RunFile(p);
        }
    }
    std::printf("%zu inputs replayed\n", runs);
    return 0;
}
