#include "view/TableFiles.h"

namespace table_files {

std::vector<std::string> AllFiles()
{
    std::vector<std::string> files = {
        TableResources, Phrases, LayoutNormal, LayoutBig, LayoutReview,
        FrameTopLeft, FrameTop, FrameTopRight, FrameLeft, FrameRight, FrameBottomLeft, FrameBottom, FrameBottomRight,
        Background, Centre, InfoBack, TrumpColourCells, CatchScoreBack, CatchScoreDigits, CallScoreDigits,
        FloatScoreDigits, CardSheet, CardSheetBig, RangeMask, StopTrusteeStripBig, ReplayButtonStrip,
        CallTrumpMark, BankerMark, ReadyMark, EscapeMark, OfflineMark, PassMark, ClockBack, ClockDigits,
        MatchClockBack, MatchClockDigits,
    };
    for (const ButtonFile& button : SingleButtons)
        files.emplace_back(button.strip);
    for (const RowButtonFile& button : CallScoreButtons)
        files.emplace_back(button.strip);
    for (const RowButtonFile& button : CallColorButtons)
        files.emplace_back(button.strip);
    return files;
}

std::vector<std::string> AllSprites()
{
    return {TrusteeSprite, WaitSprite, TractorSprite};
}

} // namespace table_files
