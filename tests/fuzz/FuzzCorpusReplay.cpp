// Runs the fuzz target without libFuzzer over a corpus: every sample message with every
// cut and every single-byte overwrite of its body, then the files of the folders given on
// the command line. With --write-corpus <folder> it stores the samples as seed files.

#include "core/GameMessageWriter.h"
#include "tests/protocol/SampleGameMessages.h"
#include "tests/fuzz/FuzzInputs.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using fuzz_support::Bytes;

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
        fuzz_support::WriteFile(folder / sample.name, input);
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
        // The first two bytes choose the message; only its body is overwritten.
        for (const Bytes& derived : fuzz_support::DerivedInputs(input, 2)) {
            Run(derived);
            ++runs;
        }
    }
    for (const Bytes& input : fuzz_support::FolderInputs({argv + 1, argv + argc})) {
        Run(input);
        ++runs;
    }
    std::cout << "replayed " << runs << " inputs\n";
    return 0;
}
