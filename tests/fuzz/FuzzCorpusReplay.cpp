// Runs the fuzz target without libFuzzer over a corpus: every sample message with every
// cut and every single-byte overwrite of its body, then the files of the folders given on
// the command line. With --write-corpus <folder> it stores the samples as seed files.

#include "game/GameMessageWriter.h"
#include "tests/protocol/SampleGameMessages.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FuzzInput(std::uint16_t subCommand, const Bytes& body)
{
    Bytes input(2 + body.size());
    input[0] = static_cast<std::uint8_t>(subCommand & 0xFF);
    input[1] = static_cast<std::uint8_t>(subCommand >> 8);
    std::copy(body.begin(), body.end(), input.begin() + 2);
    return input;
}

std::vector<Bytes> SampleInputs()
{
    std::vector<Bytes> inputs;
    for (const auto& sample : testing_support::SampleGameMessages::All())
        inputs.push_back(FuzzInput(GameMessageWriter::SubCommandOf(sample.message),
                                   GameMessageWriter::WriteMessage(sample.message)));
    return inputs;
}

std::vector<Bytes> DerivedInputs(const Bytes& input)
{
    std::vector<Bytes> derived;
    for (std::size_t cut = 0; cut < input.size(); ++cut)
        derived.emplace_back(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(cut));
    for (std::size_t at = 2; at < input.size(); ++at) {
        for (std::uint8_t value : {0x00, 0x04, 0x3D, 0xFF}) {
            Bytes changed = input;
            changed[at] = value;
            derived.push_back(std::move(changed));
        }
    }
    return derived;
}

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void Run(const Bytes& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

int WriteCorpus(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const auto samples = testing_support::SampleGameMessages::All();
    for (const auto& sample : samples) {
        Bytes input = FuzzInput(GameMessageWriter::SubCommandOf(sample.message),
                                GameMessageWriter::WriteMessage(sample.message));
        std::ofstream(folder / sample.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    std::cout << "wrote " << samples.size() << " seeds to " << folder << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--write-corpus")
        return WriteCorpus(argv[2]);

    std::size_t runs = 0;
    for (const Bytes& input : SampleInputs()) {
        Run(input);
        ++runs;
        for (const Bytes& derived : DerivedInputs(input)) {
            Run(derived);
            ++runs;
        }
    }
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (entry.is_regular_file()) {
                Run(ReadFile(entry.path()));
                ++runs;
            }
        }
    }
    std::cout << "replayed " << runs << " inputs\n";
    return 0;
}
