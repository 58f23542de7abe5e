#pragma once

#include <string>

// The game folder of the global options and its pictures' folder; both end in '/'.
std::string GetGameDirectory();
std::string GetGameImagesDirectory();
