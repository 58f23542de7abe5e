#pragma once

#include <string>

// The game folder is the program's own folder. Both end in '/'.
std::string GetGameDirectory();
std::string GetGameImagesDirectory();
