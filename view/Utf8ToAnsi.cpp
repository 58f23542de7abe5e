#include "view/Utf8ToAnsi.h"

#include "view/GbkTextCut.h"

std::string Utf8ToAnsi(std::string_view utf8)
{
    return GbkTextCut::IsWellFormed(utf8) ? std::string(utf8) : std::string();
}
