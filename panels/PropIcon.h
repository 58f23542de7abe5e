#pragma once

#include <string>

class QPainter;
class QRect;

// A prop's icon (a file of the catalogue's icon folder) drawn stretched into a rectangle,
// through the process's picture cache; nothing when the file is missing.
namespace PropIcon {
void Draw(QPainter& painter, const std::string& path, const QRect& target);
}
