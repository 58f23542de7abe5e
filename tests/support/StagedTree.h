#pragma once

#include <filesystem>

namespace testing_support {

// A private copy of the staged runtime tree in a temporary folder, removed again at the
// end. Tests that read or write the program's files work on this copy, never on the
// build's own tree or the sources.
class StagedTree {
public:
    StagedTree();
    // The copy sits `nesting` (a relative path) below the temporary folder.
    explicit StagedTree(const std::filesystem::path& nesting);
    ~StagedTree();
    StagedTree(const StagedTree&) = delete;
    StagedTree& operator=(const StagedTree&) = delete;

    const std::filesystem::path& PlatformFolder() const { return platform_; }
    std::filesystem::path GameFolder() const { return platform_ / "Mardle"; }

private:
    std::filesystem::path root_;
    std::filesystem::path platform_;
};

// A fresh empty temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testing_support
