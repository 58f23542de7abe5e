/*
 * Lays out a message box from font measures alone. MulDiv turns font units into pixels.
 * StandardButtons picks the button ids for a type's low four bits, and CaptionOf maps each id to
 * the caption key that the caller's caption function resolves. Compute places the text and icon,
 * builds the button row (custom or standard buttons, then Help and Report) and sizes each button.
 * It then widens the box to fit the row and the check box, lays the buttons left to right and puts
 * the check box below them; the result holds only rectangles, captions and flags.
 */
#include "skin/MessageBoxLayout.h"

#include <algorithm>

namespace {

// These are the ids a pressed button returns. Help and Report use the class's HelpId and ReportId,
// and custom buttons count up from FirstCustomId.
constexpr int IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7, IdTryAgain = 10,
              IdContinue = 11, IdSkip = 14, IdSkipAll = 15, IdIgnoreAll = 16, IdYesToAll = 19, IdNoToAll = 20;
constexpr std::uint32_t MB_HELP = 0x4000;

// Integer a × b / c rounded to the nearest, as the platform's MulDiv.
int MulDiv(int a, int b, int c)
{
    // The product is worked in 64 bits so that a × b cannot overflow. Adding half the divisor with
    // the product's sign rounds halves away from zero: MulDiv(50, 7, 4) is 352 / 4 = 88, and
    // MulDiv(-50, 7, 4) is -352 / 4 = -88.
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

} // namespace

MsgBoxCaption MessageBoxLayout::CaptionOf(int id)
{
    switch (id) {
    case IdOk: return MsgBoxCaption::Ok;
    case IdCancel: return MsgBoxCaption::Cancel;
    case IdAbort: return MsgBoxCaption::Abort;
    case IdRetry: return MsgBoxCaption::Retry;
    case IdIgnore: return MsgBoxCaption::Ignore;
    case IdYes: return MsgBoxCaption::Yes;
    case IdNo: return MsgBoxCaption::No;
    case IdTryAgain: return MsgBoxCaption::TryAgain;
    case IdContinue: return MsgBoxCaption::Continue;
    case IdSkip: return MsgBoxCaption::Skip;
    case IdSkipAll: return MsgBoxCaption::SkipAll;
    case IdIgnoreAll: return MsgBoxCaption::IgnoreAll;
    case IdYesToAll: return MsgBoxCaption::YesToAll;
    case IdNoToAll: return MsgBoxCaption::NoToAll;
    case HelpId: return MsgBoxCaption::Help;
    // Every other id, including the custom ids and ReportId, gets the Report caption.
    default: return MsgBoxCaption::Report;
    }
}

std::vector<int> MessageBoxLayout::StandardButtons(std::uint32_t type, bool& hasCancel, bool& okOnly)
{
    const bool yesToAll = type & MB_YESTOALL;
    const bool noToAll = type & MB_NOTOALL;
    const auto yesNo = [&](bool cancel) {
        std::vector<int> ids{IdYes};
        if (yesToAll)
            ids.push_back(IdYesToAll);
        ids.push_back(IdNo);
        if (noToAll)
            ids.push_back(IdNoToAll);
        if (cancel)
            ids.push_back(IdCancel);
        return ids;
    };
    // The low four bits choose the set. Set 0 and anything above 9 give OK alone, but okOnly is
    // true only for 0. With type 0x08000003 the row is Yes, YesToAll, No, Cancel.
    const std::uint32_t set = type & 0xF;
    // hasCancel is true exactly for the sets whose row holds a Cancel button.
    hasCancel = set == 1 || set == 3 || set == 5 || set == 6 || set == 8 || set == 9;
    okOnly = set == 0;
    switch (set) {
    case 1: return {IdOk, IdCancel};
    case 2: return {IdAbort, IdRetry, IdIgnore};
    case 3: return yesNo(true);
    case 4: return yesNo(false);
    case 5: return {IdRetry, IdCancel};
    case 6: return {IdCancel, IdTryAgain, IdContinue};
    case 7: return {IdContinue, IdAbort};
    case 8: return {IdSkip, IdSkipAll, IdCancel};
    case 9: return {IdIgnore, IdIgnoreAll, IdCancel};
    default: return {IdOk};
    }
}

MessageBoxLayout MessageBoxLayout::Compute(const Input& in)
{
    MessageBoxLayout out;
    // With averageWidth 8 and charHeight 16, a button is at least 100 wide and a countdown adds 26
    // to each button. A button is 30 high and the check box is 20 high.
    const int minimumWidth = MulDiv(50, in.averageWidth, 4);
    const int countdown = in.timeoutSeconds != 0 ? MulDiv(13, in.averageWidth, 4) : 0;
    const int buttonHeight = MulDiv(15, in.charHeight, 8);
    const int checkHeight = MulDiv(10, in.charHeight, 8);
    const auto buttonWidth = [&](const QString& caption) {
        return std::max(minimumWidth, in.textWidth(caption) + 20) + countdown;
    };

    // The corners are inclusive, so the text rect is the text's width plus 11 wide and its height
    // plus 21 high. Without an icon, the box starts as wide as the rect's right edge (width + 50).
    out.textRect = QRect(QPoint(40, 48), QPoint(in.textSize.width() + 50, in.textSize.height() + 68));
    int boxWidth = in.textSize.width() + 50;
    int iconBottom = 0;
    if (!in.iconSize.isEmpty()) {
        // An icon pushes the text right by the icon's width plus 20, and leaves a 20-pixel margin
        // after the text.
        out.textRect.translate(in.iconSize.width() + 20, 0);
        boxWidth = out.textRect.right() + 20;
        out.iconRect = QRect(QPoint(20, 35), in.iconSize);
        iconBottom = out.iconRect.bottom();
    }

    // The row: custom captions or the standard set, then Help and Report.
    std::vector<std::pair<int, QString>> row;
    if (!in.customCaptions.empty()) {
        // At most MaxCustomButtons captions are used. hasCancel and okOnly stay false for a custom
        // row.
        for (std::size_t i = 0; i < in.customCaptions.size() && i < MaxCustomButtons; ++i)
            row.emplace_back(FirstCustomId + int(i), in.customCaptions[i]);
    } else {
        for (int id : StandardButtons(in.type, out.hasCancel, out.okOnly))
            row.emplace_back(id, in.caption(CaptionOf(id)));
    }
    // Only these first buttons take buttonFace's size; Help and Report are always measured from
    // their captions.
    const std::size_t faced = row.size();
    if (in.type & MB_HELP)
        row.emplace_back(HelpId, in.caption(MsgBoxCaption::Help));
    if (in.report)
        row.emplace_back(ReportId, in.caption(MsgBoxCaption::Report));

    std::vector<QSize> sizes;
    int rowWidth = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const QSize size = i < faced && !in.buttonFace.isEmpty() ? in.buttonFace
                                                                 : QSize(buttonWidth(row[i].second), buttonHeight);
        sizes.push_back(size);
        rowWidth += size.width() + (i > 0 ? ButtonGap : 0);
    }

    // The row starts one pixel below the lower of text and icon, plus 9 when there is an icon or a
    // background colour.
    const int rowTop = std::max(out.textRect.bottom() + 1, iconBottom + 1) + (!in.iconSize.isEmpty() || in.background ? 9 : 0);
    // Bits 8 to 11 of the type number the default button, so 0x100 makes the second button the
    // default. The count includes Help and Report, and a number past the row falls back to the
    // first button.
    const int defaultNumber = int((in.type & 0xF00) >> 8);
    out.defaultButton = defaultNumber < int(row.size()) ? defaultNumber : 0;

    // The row gets a 40-pixel margin on each side. A check box wider than the box sets the width
    // to the check box's width plus 40.
    boxWidth = std::max(boxWidth, rowWidth + 80);
    const std::uint32_t check = in.type & MB_DONOTMASK;
    int checkWidth = 0;
    if (check != 0) {
        out.checkBoxCaption = in.caption(check & MB_DONOTASKAGAIN    ? MsgBoxCaption::DontAskAgain
                                         : check & MB_DONOTTELLAGAIN ? MsgBoxCaption::DontTellAgain
                                                                     : MsgBoxCaption::DontShowAgain);
        checkWidth = buttonWidth(out.checkBoxCaption) + checkHeight;
        if (checkWidth > boxWidth)
            boxWidth = checkWidth + 40;
    }
    // A right-justified row ends 40 pixels before the box's right edge; otherwise the row is
    // centred. For example, a box 300 wide with a row 206 wide starts the row at 47.
    int x = in.rightJustify ? boxWidth - rowWidth - 40 : (boxWidth - rowWidth) / 2;
    int rowBottom = rowTop;
    for (std::size_t i = 0; i < row.size(); ++i) {
        out.buttons.push_back({row[i].first, row[i].second, QRect(QPoint(x, rowTop), sizes[i])});
        x += sizes[i].width() + ButtonGap;
        rowBottom = std::max(rowBottom, rowTop + sizes[i].height());
    }
    int boxHeight = rowBottom + 20;
    if (check != 0) {
        // The check box sits 17 from the left and 12 below the tallest button. A 20-pixel margin
        // follows whichever of the row or the check box ends lower.
        out.checkBoxRect = QRect(17, rowBottom + 12, checkWidth, checkHeight);
        boxHeight = out.checkBoxRect.bottom() + 1 + 20;
        boxWidth = std::max(boxWidth, 17 + checkWidth);
    }
    out.boxSize = QSize(boxWidth, boxHeight);
    return out;
}
