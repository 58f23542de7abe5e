#pragma once

#include "skin/SkinMsgBoxParams.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Where everything of a message box goes, worked out from the font's measures alone.
class MessageBoxLayout {
public:
    static constexpr int IconId = 1000;
    static constexpr int TextId = 1001;
    static constexpr int HelpId = 300;
    static constexpr int ReportId = 301;
    static constexpr int CheckBoxId = 5555;
    static constexpr int FirstCustomId = 23;
    static constexpr int MaxCustomButtons = 4;
    static constexpr int ButtonGap = 6;

    struct Input {
        int averageWidth = 0;                 // half the width of "My" in the box's font
        int charHeight = 0;                   // its height
        std::function<int(const QString&)> textWidth;
        QSize textSize;                       // the message text's extent
        QSize iconSize;                       // empty: no icon
        std::uint32_t type = 0;
        int timeoutSeconds = 0;
        bool rightJustify = false;
        bool background = true;               // a background colour moves the row down
        std::vector<QString> customCaptions;  // replace the standard set when given
        bool report = false;
        // When set, every standard and custom button ends up this size (its face cell):
        // the row is placed from that final size.
        QSize buttonFace;
        std::function<QString(MsgBoxCaption)> caption;
    };

    struct Button {
        int id;
        QString caption;
        QRect rect;
    };

    QSize boxSize;
    QRect textRect;
    QRect iconRect;
    std::vector<Button> buttons;
    QRect checkBoxRect;
    QString checkBoxCaption;
    int defaultButton = 0;  // index into buttons
    bool hasCancel = false;
    bool okOnly = false;

    static MessageBoxLayout Compute(const Input& input);
    // The standard buttons of a type's button set (ids), with the optional all-buttons.
    static std::vector<int> StandardButtons(std::uint32_t type, bool& hasCancel, bool& okOnly);
    static MsgBoxCaption CaptionOf(int id);
};
