/*
 * Makes unique folders with mkdtemp under the system temporary directory and copies the staged
 * tree into one. The destructor removes each folder recursively and ignores errors.
 */
#include "tests/support/StagedTree.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testing_support {
namespace fs = std::filesystem;

namespace {

fs::path MakeTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "mardle-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the buffer itself, which is why the string's own data is
    // passed.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

fs::path StageSource()
{
    const char* fromEnvironment = std::getenv("MARDLE_STAGE");
    // A non-empty MARDLE_STAGE overrides the build-time folder.
    return fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment) : fs::path(MARDLE_STAGE_DIR);
}

} // namespace

StagedTree::StagedTree() : StagedTree(fs::path()) {}

// root_ is declared before platform_, so it is set first and platform_ can be built from it.
StagedTree::StagedTree(const fs::path& nesting) : root_(MakeTempFolder()), platform_(root_ / nesting / "platform")
{
    fs::create_directories(platform_.parent_path());
    fs::copy(StageSource(), platform_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

StagedTree::~StagedTree()
{
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

TempFolder::TempFolder() : path_(MakeTempFolder()) {}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace testing_support
