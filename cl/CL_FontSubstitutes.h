#pragma once

#include <QString>
#include <string>
#include <vector>

// Typefaces of the original platform that Linux lacks ("宋体", "黑体", ...) map to a list
// of families; the first one installed is used.
class CL_FontSubstitutes {
public:
    static void set(const std::string& typeface, std::vector<std::string> families);
    // Qt's widgets name the same typefaces: each gets the same substitutes there, so a widget's
    // "宋体" is the face the table draws "宋体" with.
    static void install_for_widgets();
    // The family to ask Qt for.
    static std::string resolve(const std::string& typeface);
    // Whether the original face sets a space half as wide as a Chinese character, as the Song
    // faces and the Hei face do; texts written for them leave gaps of spaces for what is drawn
    // into them.
    static bool has_half_width_space(const std::string& typeface);
    // `text` with its spaces as wide as the original face sets them (an en space for the faces
    // above), so the gaps left in it fit what is drawn into them.
    static QString with_original_spaces(const std::string& typeface, QString text);
};
