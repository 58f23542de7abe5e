/*
 * Builds the cut one character at a time, counting a surrogate pair as one character, and stops
 * before the first character that overflows. For example, "aé" cut to 2 bytes gives "a".
 */
#include "skin/SkinText.h"

QString CutToBytes(const QString& text, int bytes)
{
    QString cut;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        used += int(character.toUtf8().size());
        if (used > bytes)
            break;
        cut += character;
        i += length;
    }
    return cut;
}
