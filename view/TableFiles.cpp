/*
 * Builds, from the header's constant tables, the lists used to check the game folder and to read
 * the layout: every file, every sprite, and every layout element name. Per-seat names are expanded
 * for seats 0 to 3.
 */
#include "view/TableFiles.h"

namespace table_files {

std::string SeatName(const std::string& pattern, int seat)
{
    std::string name = pattern;
    // Only the first "%1" is replaced, and a pattern without one comes back unchanged; "Timer%1"
    // with seat 2 gives "Timer2".
    const std::size_t marker = name.find("%1");
    if (marker != std::string::npos)
        name.replace(marker, 2, std::to_string(seat));
    return name;
}

std::vector<std::string> AllFiles()
{
    std::vector<std::string> files = {
        TableResources, Phrases, LayoutNormal, LayoutBig, LayoutReview,
        FrameTopLeft, FrameTop, FrameTopRight, FrameLeft, FrameRight, FrameBottomLeft, FrameBottom, FrameBottomRight,
        Background, Centre, InfoBack, TrumpColourCells, CatchScoreBack, CatchScoreDigits, CallScoreDigits,
        FloatScoreDigits, CardSheet, CardSheetBig, RangeMask, StopTrusteeStripBig, ReplayButtonStrip,
        CallTrumpMark, BankerMark, ReadyMark, EscapeMark, OfflineMark, PassMark, ClockBack, ClockDigits,
        MatchClockBack, MatchClockDigits, MatchInfoButtonStrip, MatchInfoTop, MatchInfoLine,
    };
    // Button strips are taken from the button tables, which is how StopTrusteeStrip gets listed
    // while the fixed list names only its big form.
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

std::vector<std::string> LayoutElements(bool review)
{
    std::vector<std::string> names = {CallScoreRow, CallColorRow, MatchClockName, QrCodeDialogName, PhraseDialogName,
                                      PromptName};
    for (const ButtonFile& button : SingleButtons)
        names.emplace_back(button.layoutName);
    if (review) {
        for (const ReplayButtonName& button : ReplayButtons)
            names.emplace_back(button.layoutName);
    }
    names.insert(names.end(), TablePointNames.begin(), TablePointNames.end());
    // Each seat adds nine point names and four mark names, 52 in all; the whole list holds 80
    // names, or 88 with the replay buttons.
    for (int seat = 0; seat < 4; ++seat) {
        for (const char* pattern : SeatPointNames)
            names.push_back(SeatName(pattern, seat));
        for (const char* pattern : SeatMarkNames)
            names.push_back(SeatName(pattern, seat));
    }
    return names;
}

} // namespace table_files
