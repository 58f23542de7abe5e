#include "platform/ModuleFile.h"
#include "platform/ModuleLoader.h"

#include "tests/support/LibraryLayout.h"
#include "tests/support/PipeWait.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::ModuleLoader;

const fs::path kTestLibrary = LOADER_TEST_COMPONENT;

struct LoadResult {
    bool loaded = false;
    std::string error;
};

LoadResult Load(const fs::path& path)
{
    LoadResult result;
    void* module = ModuleLoader::Load(path.string(), result.error);
    result.loaded = module != nullptr;
    ModuleLoader::Unload(module);
    return result;
}

// A library cut short anywhere is refused before the system's loader maps it: inside a
// loaded segment the loader would end the process with SIGBUS; in the header tables or the
// section headers it would load a damaged file or refuse it in other words.
TEST(ModuleLoader, ALibraryCutShortIsRefusedAsDamaged)
{
    testing_support::TempFolder folder;
    const auto layout = testing_support::LibraryLayout::Of(kTestLibrary);
    const std::uintmax_t wholeSize = fs::file_size(kTestLibrary);
    ASSERT_GT(layout.firstSegmentSize, 0u);
    ASSERT_LT(layout.lastSegmentEnd, wholeSize);
    const struct {
        const char* part;
        std::uintmax_t size;
    } cuts[] = {
        {"the ELF header", 40},
        {"the program headers", layout.programHeadersStart + sizeof(Elf64_Phdr) + 8},
        {"the first segment", layout.firstSegmentStart + layout.firstSegmentSize / 2},
        {"the last segment", layout.lastSegmentEnd - 1},
        {"the section headers", wholeSize - 1},
    };
    for (const auto& cut : cuts) {
        const fs::path library = folder.Path() / "Cut.so";
        fs::copy_file(kTestLibrary, library, fs::copy_options::overwrite_existing);
        fs::resize_file(library, cut.size);
        const LoadResult result = Load(library);
        EXPECT_FALSE(result.loaded) << cut.part;
        EXPECT_EQ(result.error, library.string() + ": damaged") << cut.part;
    }
    const fs::path whole = folder.Path() / "Whole.so";
    fs::copy_file(kTestLibrary, whole);
    EXPECT_TRUE(Load(whole).loaded) << Load(whole).error;
}

// Only a regular file of a library's size reaches the loader: never a pipe (whose open the
// loader would wait on for good), a device, a folder or a file over the limit. Files of any
// other kind are left to the loader, which refuses them in its own words.
TEST(ModuleLoader, OnlyARegularFileOfALibrarysSizeReachesTheLoader)
{
    testing_support::TempFolder folder;
    const fs::path at = folder.Path();
    ASSERT_EQ(mkfifo((at / "Pipe.so").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", at / "Zero.so");
    fs::create_directory(at / "Folder.so");
    {
        std::ofstream(at / "Huge.so");
        fs::resize_file(at / "Huge.so", platform::ModuleFile::SizeLimit + 1); // sparse: takes no room
    }
    std::ofstream(at / "Text.so") << "A text of some length, longer than any ELF header, and no library whatever its name.\n";
    std::ofstream(at / "Empty.so");
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"Pipe.so", ": the file is not a regular file"},
        {"Zero.so", ": the file is not a regular file"},
        {"Folder.so", ": the file is not a regular file"},
        {"Huge.so", ": the file is larger than 268435456 bytes"},
        {"Missing.so", ": the file cannot be opened: No such file or directory"},
        {"Text.so", ": invalid ELF header"},
        {"Empty.so", ": file too short"},
    };
    for (const auto& each : cases) {
        LoadResult result;
        const bool ended = testing_support::EndsWithoutWaitingOnPipe(at / "Pipe.so",
                                                                     [&] { result = Load(at / each.name); });
        EXPECT_TRUE(ended) << each.name << ": the loader waited on the pipe";
        EXPECT_FALSE(result.loaded) << each.name;
        EXPECT_EQ(result.error, (at / each.name).string() + each.error);
    }
}

} // namespace
