/*
 * Helpers for the corpus runners and fuzz targets: whole files read and written as bytes, a
 * scratch folder made on first use and removed at process exit, sample files gathered from
 * folders, and inputs derived from a sample. The scratch folder is created lazily by
 * ScratchFolder, so targets call it before writing their per-input file.
 */
#include "tests/fuzz/FuzzInputs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace fuzz_support {

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, since the failed stream's iterator
    // equals the end at once.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

namespace {

class Scratch {
public:
    Scratch()
    {
        const std::filesystem::path memory = "/dev/shm";
        // The error_code overload makes a missing /dev/shm answer false instead of throwing.
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (base / "mardle-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder; failure throws.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no scratch folder in " + base.string());
        path_ = pattern;
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& ScratchFolder()
{
    // Made on the first call and destroyed at exit, where the destructor removes the folder
    // without throwing.
    static const Scratch scratch;
    return scratch.Path();
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    // Truncation keeps a shorter input from ending with bytes of a longer earlier one; the
    // temporary stream closes at the end of this statement.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<Bytes> FolderInputs(const std::vector<std::filesystem::path>& folders)
{
    std::vector<Bytes> inputs;
    for (const auto& folder : folders) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting keeps runs repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            inputs.push_back(ReadFile(file));
    }
    return inputs;
}

std::vector<Bytes> DerivedInputs(const Bytes& input, std::size_t firstOverwrite)
{
    std::vector<Bytes> derived;
    // Cuts are lengths 0 to size-1; the full input is not included.
    for (std::size_t cut = 0; cut < input.size(); ++cut)
        derived.emplace_back(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(cut));
    // A 5-byte input with firstOverwrite 2 gives 5 cuts plus 3 positions times 4 values, 17 inputs
    // in all.
    for (std::size_t at = firstOverwrite; at < input.size(); ++at) {
        for (std::uint8_t value : {0x00, 0x04, 0x3D, 0xFF}) {
            Bytes changed = input;
            changed[at] = value;
            derived.push_back(std::move(changed));
        }
    }
    return derived;
}

} // namespace fuzz_support
