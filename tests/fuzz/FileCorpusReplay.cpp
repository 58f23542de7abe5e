// Runs a fuzz target without libFuzzer over the sample files of the folders given on the
// command line: each file, every cut of it and every single-byte overwrite.

#include "tests/fuzz/FuzzInputs.h"

#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    std::size_t runs = 0;
    const auto run = [&](const fuzz_support::Bytes& input) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    };
    for (const auto& sample : fuzz_support::FolderInputs({argv + 1, argv + argc})) {
        run(sample);
        for (const auto& derived : fuzz_support::DerivedInputs(sample, 0))
            run(derived);
    }
    std::cout << "replayed " << runs << " inputs\n";
    return runs > 0 ? 0 : 1;
}
