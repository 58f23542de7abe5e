#include "view/GameDirectory.h"

#include <filesystem>
#include <system_error>

std::string GetGameDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    return program.parent_path().string() + "/";
}

std::string GetGameImagesDirectory()
{
    return GetGameDirectory() + "Images/";
}
