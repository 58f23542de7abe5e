#pragma once

#include <QString>

// A text cut to at most `bytes` bytes of UTF-8, on a whole character.
QString CutToBytes(const QString& text, int bytes);
