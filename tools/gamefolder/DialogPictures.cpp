/*
 * Paints the dialog pictures and the phrase list the table loads, adding each to a
 * GameFolderContents under its file path. AddTo calls each Add method in turn. Most start from
 * Background, a rounded panel with a titled band, then draw fixed labels, dividers and wells at
 * the places the dialogs put their own controls, and pair the background with button strips from
 * ButtonStripPainter. BMP pictures are made opaque: the phrase dialog's close cells copy the band
 * behind them, and the leave-request pictures go through SkinPictures::OnMagenta.
 */
#include "tools/gamefolder/DialogPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <tuple>

#include "tools/gamefolder/ButtonStripPainter.h"
#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/SkinPictures.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TableMetrics.h"

namespace {

using Style = ButtonStripPainter::Style;

// One button cell; the strips here are four or three such cells side by side.
const QSize DialogButton(64, 28);
const QSize CloseButton(24, 24);

// The quick phrases offered by the phrase dialog, in the order of their sounds.
const QStringList& Phrases()
{
    // Built once on first use; PhraseFile and the phrase dialog's size and dividers all read this
    // list, so its length and order set all three.
    static const QStringList phrases = {
        QStringLiteral("大家好，很高兴见到各位！"),     QStringLiteral("快点吧，我等得花儿都谢了！"),
        QStringLiteral("你的牌打得也太好了！"),         QStringLiteral("和你合作真是太愉快了！"),
        QStringLiteral("不要走，决战到天亮！"),         QStringLiteral("不好意思，我要离开一会儿。"),
        QStringLiteral("交个朋友吧，能告诉我联系方式吗？"), QStringLiteral("再见了，我会想念大家的！"),
    };
    return phrases;
}

// The first phrase's baseline and the line height of the dialog's 20-pixel font.
constexpr int FirstPhraseBaseline = 70;
// Also serves in PhraseDialogSize as the width of one character, since the dialog's ideographs are
// as wide as the font is high.
constexpr int PhraseLine = 20;

QByteArray PhraseFile()
{
    // Each phrase becomes one String element under an SndStrings root, in list order and UTF-8
    // encoded, inserted as it is without escaping.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SndStrings>\n";
    for (const QString& phrase : Phrases())
        xml += "  <String>" + phrase.toUtf8() + "</String>\n";
    xml += "</SndStrings>\n";
    return xml;
}

void Label(QPainter& painter, const QRectF& box, const QString& text, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Every dialog label shares one look: bold 14-point ivory text with a shadow, left-aligned and
    // vertically centred unless flags say otherwise.
    TableLook::ShadowedText(painter, box, text, TableLook::Font(14, true), TableLook::Ivory, flags);
}

void Divider(QPainter& painter, qreal left, qreal right, qreal y)
{
    painter.setPen(QPen(QColor(236, 196, 96, 70), 1));
    // The half-pixel offset centres the 1-pixel line on a pixel row so it stays sharp; the faint
    // gold keeps dividers behind the text.
    painter.drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
}

QImage Strip(const ButtonStripPainter::Face& face, QSize cell)
{
    // Four cells, so the last one is the disabled state.
    return ButtonStripPainter::Paint(face, cell, 4);
}

// No caption and no glyph: the close style draws only its disc and cross.
const ButtonStripPainter::Face CloseFace{Style::Close, {}, {}, {}};

// Gold in the middle of a line across `width`, fading out to both ends.
QLinearGradient FadingGold(qreal width)
{
    QLinearGradient across(0, 0, width, 0);
    across.setColorAt(0, QColor(236, 196, 96, 0));
    across.setColorAt(0.5, TableLook::Gold);
    across.setColorAt(1, QColor(236, 196, 96, 0));
    return across;
}

} // namespace

void DialogPictures::AddTo(GameFolderContents& contents)
{
    contents.AddPicture(QStringLiteral("Images/btn_ok.png"), Strip({Style::Action, QStringLiteral("确定"), {}, {}}, DialogButton));
    contents.AddPicture(QStringLiteral("Images/btn_cancel.png"), Strip({Style::Bid, QStringLiteral("取消"), {}, {}}, DialogButton));
    AddPhraseDialog(contents);
    AddSignalCardDialog(contents);
    AddOptionDialog(contents);
    AddQrCodeDialog(contents);
    AddPrompt(contents);
    AddHistoryScreen(contents);
    AddEndDialog(contents);
    AddMatchCertificate(contents);
    AddMatchInfoBand(contents);
    AddStandupDialogs(contents);
}

// Wide enough for the longest phrase in the dialog's font, whose characters are as wide as it
// is high, with the rows' 15-pixel margin on either side.
QSize DialogPictures::PhraseDialogSize(int phrases)
{
    // The longest phrase has 16 characters, giving 30 + 16 × 20 = 350 pixels of width; eight
    // phrases give a height of 70 + 7 × 20 + 18 = 228.
    qsizetype longest = 0;
    for (const QString& phrase : Phrases())
        longest = std::max(longest, phrase.size());
    return {std::max(300, 2 * 15 + static_cast<int>(longest) * PhraseLine), FirstPhraseBaseline + (phrases - 1) * PhraseLine + 18};
}

QImage DialogPictures::Background(QSize size, const QString& title, int bandHeight)
{
    QImage picture = TableLook::Blank(size.width(), size.height());
    QPainter painter(&picture);
    TableLook::Prepare(painter);
    const QRectF panel(0, 0, size.width(), size.height());
    // A rounded panel of radius 9 covering the whole picture, then the title band of `bandHeight`
    // across its top.
    TableLook::Panel(painter, panel, 9, true);
    TableLook::TitleBand(painter, panel, bandHeight, title);
    return picture;
}

void DialogPictures::AddPhraseDialog(GameFolderContents& contents)
{
    // Sized for the whole phrase list, so adding a phrase grows the dialog.
    const QSize size = PhraseDialogSize(static_cast<int>(Phrases().size()));
    QImage back = Background(size, QStringLiteral("快捷语"), 30);
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        // A hint line just under the 30-pixel title band, above the first phrase row.
        TableLook::ShadowedText(painter, QRectF(15, 34, size.width() - 30, 16), QStringLiteral("点选一句发送给同桌"),
                                TableLook::Font(12), QColor(200, 220, 200), Qt::AlignLeft | Qt::AlignVCenter);
        // The table draws the phrases in a 20-pixel face whose ideographs fill its em: their
        // strokes run from 16 pixels above the baseline to 1 below it, and a comma's tail a
        // pixel lower. A line 2 below each baseline, and one as far below the baseline before
        // the first, puts every phrase between two lines.
        for (int row = 0; row <= Phrases().size(); ++row)
            Divider(painter, 12, size.width() - 12, FirstPhraseBaseline + (row - 1) * PhraseLine + 2);
    }
    // The dividers are painted and the painter has ended before this point, so the close cells cut
    // from this picture below carry the finished background.
    contents.AddPicture(QStringLiteral("Images/snddlg_back.png"), back);
    // A BMP keeps no transparency: the close cells carry the title band behind the cross.
    const QPoint closeAt(size.width() - CloseButton.width() - 15, 5);
    // The close button sits 15 pixels in from the right edge and 5 down, inside the title band.
    QImage close(CloseButton.width() * 4, CloseButton.height(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&close);
        // Each of the four cells first gets the piece of background behind the button, then the
        // whole four-cell cross strip is drawn over them at once.
        for (int cell = 0; cell < 4; ++cell)
            painter.drawImage(QPoint(cell * CloseButton.width(), 0), back.copy(QRect(closeAt, CloseButton)));
        painter.drawImage(0, 0, Strip(CloseFace, CloseButton));
    }
    contents.AddPicture(QStringLiteral("Images/snddlg_close.bmp"), close);
    // Written from the same list the dialog was sized for, so rows and phrases agree.
    contents.AddText(QStringLiteral("sndstring.xml"), PhraseFile());
}

void DialogPictures::AddSignalCardDialog(GameFolderContents& contents)
{
    QImage back = Background({380, 218}, QStringLiteral("设置信号牌"), 30);
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        // The well under the candidate cards (centred 5 pixels above the dialog's centre).
        painter.setPen(QPen(QColor(236, 196, 96, 60), 1));
        painter.setBrush(QColor(0, 0, 0, 50));
        // The well runs from y 42 to 164 and the divider at 168 sits just below it.
        painter.drawRoundedRect(QRectF(14, 42, 352, 122), 8, 8);
        Divider(painter, 12, 368, 168);
    }
    contents.AddPicture(QStringLiteral("Images/SignalCardDlgBack.png"), back);
}

void DialogPictures::AddOptionDialog(GameFolderContents& contents)
{
    QImage back = Background({260, 240}, QStringLiteral("游戏设置"), 30);
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        // Labels beside the radio rows at 60, 87, 130 and 157; the radios stand at x 140 and 200.
        Label(painter, QRectF(22, 60, 110, 20), QStringLiteral("游戏音效"));
        Label(painter, QRectF(22, 87, 110, 20), QStringLiteral("动画效果"));
        // Separates the two pairs of radio rows; the second divider at 188 closes the group below
        // the last row.
        Divider(painter, 16, 244, 118);
        Label(painter, QRectF(22, 130, 110, 20), QStringLiteral("允许旁观"));
        Label(painter, QRectF(22, 157, 110, 20), QStringLiteral("自动激活窗口"));
        Divider(painter, 16, 244, 188);
        // A section heading between the title band and the first label row.
        TableLook::ShadowedText(painter, QRectF(16, 36, 228, 18), QStringLiteral("声音与动画"), TableLook::Font(12),
                                TableLook::Gold, Qt::AlignLeft | Qt::AlignVCenter);
    }
    contents.AddPicture(QStringLiteral("Images/option_bg.png"), back);
}

void DialogPictures::AddQrCodeDialog(GameFolderContents& contents)
{
    const QSize size(184, 214);
    QImage back = Background(size, QStringLiteral("手机扫一扫"), 30);
    {
        QPainter painter(&back);
        const QRect code(22, 40, 140, 140);
        // A 6-pixel white margin around the code area keeps the dark modules off the panel.
        painter.fillRect(code.adjusted(-6, -6, 6, 6), Qt::white);
        // A fixed module pattern with the three finder squares of a code.
        constexpr int modules = 25;
        // 140 / 25 gives 5-pixel modules; the 125-pixel pattern is then centred with (140 − 125) /
        // 2 = 7 pixels on either side.
        const int module = code.width() / modules;
        const int offset = (code.width() - module * modules) / 2;
        // Returns −1 outside the 7×7 square at (fx, fy), 1 on its outer ring or its 3×3 core, and
        // 0 on the light gap between them.
        const auto finder = [](int x, int y, int fx, int fy) {
            const int dx = x - fx;
            const int dy = y - fy;
            if (dx < 0 || dy < 0 || dx > 6 || dy > 6)
                return -1;
            const bool ring = dx == 0 || dy == 0 || dx == 6 || dy == 6;
            const bool core = dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4;
            return ring || core ? 1 : 0;
        };
        for (int y = 0; y < modules; ++y) {
            for (int x = 0; x < modules; ++x) {
                int dark = -1;
                // Finder squares at the top left, top right and bottom left, the last two starting
                // at module 18.
                for (const auto& [fx, fy] : {std::pair{0, 0}, std::pair{modules - 7, 0}, std::pair{0, modules - 7}}) {
                    const int inFinder = finder(x, y, fx, fy);
                    if (inFinder >= 0)
                        dark = inFinder;
                }
                if (dark < 0)
                    dark = ((x * 7 + y * 13 + x * y * 3) % 5) < 2 ? 1 : 0;
                if (dark)
                    painter.fillRect(code.left() + offset + x * module, code.top() + offset + y * module, module, module,
                                     TableLook::Ink);
            }
        }
        TableLook::Prepare(painter);
        TableLook::ShadowedText(painter, QRectF(8, 188, size.width() - 16, 20), QStringLiteral("随时随地玩牌"),
                                TableLook::Font(13, true), TableLook::Gold);
    }
    contents.AddPicture(QStringLiteral("Images/qrcode_back.png"), back);
    // The close button here is 28 pixels square, larger than the 24-pixel one of the other
    // dialogs.
    contents.AddPicture(QStringLiteral("Images/qrcode_close.png"), Strip(CloseFace, {28, 28}));
}

void DialogPictures::AddPrompt(GameFolderContents& contents)
{
    const QSize size = TableMetrics::PromptBack;
    QImage back = TableLook::Blank(size.width(), size.height());
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        // Nothing marks the seconds' corner (30 x 23, bottom right): a prompt without a
        // countdown shows no empty box there.
        TableLook::Panel(painter, QRectF(0, 0, size.width(), size.height()), 12, true);
    }
    contents.AddPicture(QStringLiteral("Images/PromptBack.png"), back);
}

void DialogPictures::AddHistoryScreen(GameFolderContents& contents)
{
    const QSize size(500, 318);
    QImage back = Background(size, QStringLiteral("历史成绩"), 30);
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        // The chart area, with a light grid.
        const QRectF chart(20, 44, 460, 226);
        painter.setPen(QPen(QColor(236, 196, 96, 90), 1));
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawRoundedRect(chart, 6, 6);
        painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
        // Five inner lines split the chart into six equal bands of about 37.7 pixels, each line
        // held 6 pixels in from the chart's sides.
        for (int row = 1; row < 6; ++row)
            painter.drawLine(QPointF(chart.left() + 6, chart.top() + row * chart.height() / 6 + 0.5),
                             QPointF(chart.right() - 6, chart.top() + row * chart.height() / 6 + 0.5));
        // Right-aligned so the label ends at x 410, beside the range buttons.
        Label(painter, QRectF(300, 283, 110, 22), QStringLiteral("最近局数"), Qt::AlignRight | Qt::AlignVCenter);
    }
    contents.AddPicture(QStringLiteral("Images/hsd_back.png"), back);
    const QSize range(26, 22);
    contents.AddPicture(QStringLiteral("Images/hsd_btn25.png"), Strip({Style::Bid, QStringLiteral("25"), {}, {}}, range));
    contents.AddPicture(QStringLiteral("Images/hsd_btn50.png"), Strip({Style::Bid, QStringLiteral("50"), {}, {}}, range));
    // The 100 button is two pixels wider than the others to fit its third digit.
    contents.AddPicture(QStringLiteral("Images/hsd_btn100.png"), Strip({Style::Bid, QStringLiteral("100"), {}, {}}, {28, 22}));
    contents.AddPicture(QStringLiteral("Images/bt_close.png"), Strip(CloseFace, {30, 30}));
}

void DialogPictures::AddEndDialog(GameFolderContents& contents)
{
    const QSize size = TableMetrics::EndDialog;
    // A 50-pixel title band, taller than the 30 pixels of the other dialogs.
    QImage back = Background(size, QStringLiteral("本局结算"), 50);
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        // Column heads over the row texts at x 35, 185 and 270; rows from y 96, 29 apart.
        TableLook::ShadowedText(painter, QRectF(35, 66, 115, 22), QStringLiteral("玩家"), TableLook::Font(14, true),
                                TableLook::Gold, Qt::AlignLeft | Qt::AlignVCenter);
        TableLook::ShadowedText(painter, QRectF(185, 66, 60, 22), QStringLiteral("成绩"), TableLook::Font(14, true),
                                TableLook::Gold, Qt::AlignLeft | Qt::AlignVCenter);
        TableLook::ShadowedText(painter, QRectF(270, 66, 70, 22), QStringLiteral("抓分"), TableLook::Font(14, true),
                                TableLook::Gold, Qt::AlignLeft | Qt::AlignVCenter);
        Divider(painter, 20, size.width() - 20, 90);
        painter.setPen(Qt::NoPen);
        // Only rows 0 and 2 are shaded, at y 94 and 152; each shade is 27 pixels high on the
        // 29-pixel row pitch, leaving a 2-pixel gap.
        for (int row = 0; row < 4; ++row) {
            if (row % 2 == 0) {
                painter.setBrush(QColor(255, 255, 255, 14));
                painter.drawRoundedRect(QRectF(22, 94 + row * 29, size.width() - 44, 27), 4, 4);
            }
        }
        Divider(painter, 20, size.width() - 20, 222);
    }
    contents.AddPicture(QStringLiteral("Images/EndDlg_Back.png"), back);
    // The end dialog's close button is an OK button, 72×30.
    contents.AddPicture(QStringLiteral("Images/EndDlg_close.png"), Strip({Style::Action, QStringLiteral("确定"), {}, {}}, {72, 30}));
}

// A sheet of parchment: the certificate draws its dark red texts straight on it, its close
// button at (405, 75) and the share button at (360, 75).
void DialogPictures::AddMatchCertificate(GameFolderContents& contents)
{
    const QSize size(450, 370);
    QImage back = TableLook::Blank(size.width(), size.height());
    {
        QPainter painter(&back);
        TableLook::Prepare(painter);
        const QRectF sheet(2, 2, size.width() - 4, size.height() - 4);
        QLinearGradient paper(sheet.topLeft(), sheet.bottomLeft());
        paper.setColorAt(0, QColor(255, 248, 226));
        paper.setColorAt(1, QColor(242, 226, 186));
        // A 3-pixel dark gold border around the parchment and a thinner gold frame 9 pixels inside
        // it.
        painter.setPen(QPen(TableLook::GoldDark, 3));
        painter.setBrush(paper);
        painter.drawRoundedRect(sheet, 10, 10);
        painter.setPen(QPen(TableLook::Gold, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(sheet.adjusted(9, 9, -9, -9), 6, 6);
        // The title is crimson outlined in gold across the full width, between y 22 and 72.
        TableLook::OutlinedText(painter, QRectF(0, 22, size.width(), 50), QStringLiteral("奖  状"),
                                TableLook::Font(36, true), TableLook::Crimson, TableLook::Gold, 1.5);
    }
    contents.AddPicture(QStringLiteral("Images/match/rewarddlg_back.png"), back);
    contents.AddPicture(QStringLiteral("Images/match/rewarddlg_btn_close.png"), Strip(CloseFace, CloseButton));
    contents.AddPicture(QStringLiteral("Images/match/rewarddlg_btn_share.png"),
                        Strip({Style::Action, QStringLiteral("分享"), {}, {}}, {40, 24}));
}

// The match information band draws its texts over a ribbon behind its title line and two
// gold rules; its buttons carry their captions themselves.
void DialogPictures::AddMatchInfoBand(GameFolderContents& contents)
{
    const QSize ribbon(560, 50);
    QImage top = TableLook::Blank(ribbon.width(), ribbon.height());
    {
        QPainter painter(&top);
        TableLook::Prepare(painter);
        // The ribbon fades in over its first fifth and out over its last, with alpha 200 between,
        // leaving 6 pixels clear above and below for the gold rules.
        QLinearGradient across(0, 0, ribbon.width(), 0);
        across.setColorAt(0, QColor(120, 70, 10, 0));
        across.setColorAt(0.2, QColor(120, 70, 10, 200));
        across.setColorAt(0.8, QColor(120, 70, 10, 200));
        across.setColorAt(1, QColor(120, 70, 10, 0));
        painter.fillRect(QRectF(0, 6, ribbon.width(), ribbon.height() - 12), across);
        painter.setPen(QPen(QBrush(FadingGold(ribbon.width())), 1.5));
        // The rules run 6.5 pixels from the top and bottom, on pixel centres, and fade out to both
        // ends as the ribbon does.
        painter.drawLine(QPointF(0, 6.5), QPointF(ribbon.width(), 6.5));
        painter.drawLine(QPointF(0, ribbon.height() - 6.5), QPointF(ribbon.width(), ribbon.height() - 6.5));
    }
    contents.AddPicture(QStringLiteral("Images/match/matchinfo_top.png"), top);

    const QSize line(640, 6);
    QImage rule = TableLook::Blank(line.width(), line.height());
    {
        QPainter painter(&rule);
        TableLook::Prepare(painter);
        // A 2-pixel fading gold line through the middle of the 6-pixel picture, with a gold dot of
        // radius 3 at its centre.
        painter.fillRect(QRectF(0, 2, line.width(), 2), FadingGold(line.width()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(TableLook::Gold);
        painter.drawEllipse(QPointF(line.width() / 2.0, line.height() / 2.0), 3, 3);
    }
    contents.AddPicture(QStringLiteral("Images/match/matchinfo_lineflag.png"), rule);
    // A Plain strip with no caption, since the band's buttons draw their own captions.
    contents.AddPicture(QStringLiteral("Images/match/bt_default.png"), Strip({Style::Plain, {}, {}, {}}, TableMetrics::MatchInfoButton));
}

// Both leave-request dialogs share one background; their texts and the reason edit are
// the dialogs' own. BMP files keep no transparency: what is outside the rounded panel and
// the buttons is the magenta key.
void DialogPictures::AddStandupDialogs(GameFolderContents& contents)
{
    const QSize size(380, 196);
    QImage back = Background(size, QStringLiteral("退出游戏"), 30);
    // The background is turned onto the magenta key before it is stored, since a BMP keeps no
    // transparency.
    contents.AddPicture(QStringLiteral("Images/StandupReqDlg_Back.bmp"), SkinPictures::OnMagenta(back));
    const QSize cell(80, 30);
    // Each entry gives the file name, style and caption; the strips have three cells, so the third
    // serves for both pressed and disabled, and the narrow literals are read as UTF-8.
    for (const auto& [file, style, caption] :
         {std::tuple{"btn_SRD_send.bmp", Style::Action, "发送"}, std::tuple{"btn_SRD_ForceQuit.bmp", Style::Bid, "强退"},
          std::tuple{"btn_SRD_Cancel.bmp", Style::Bid, "取消"}, std::tuple{"btn_SRD_Agree.bmp", Style::Action, "同意"},
          std::tuple{"btn_SRD_Refuse.bmp", Style::Bid, "拒绝"}})
        contents.AddPicture(QStringLiteral("Images/") + QString::fromLatin1(file),
                            SkinPictures::OnMagenta(ButtonStripPainter::Paint({style, QString::fromUtf8(caption), {}, {}}, cell, 3)));
}
