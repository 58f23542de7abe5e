// The main dialog: the frame's looks (border, title, shape) and the panes inside it.
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "panels/CGameFrameControl.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinWndObject.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Gap from the right edge to the close button. The next constant is the gap for the option and
// help buttons.
constexpr int ButtonRightMargin = 14;
constexpr int ToolButtonRightMargin = 110;

} // namespace

bool CGameFrameDlg::LoadFrameSkin()
{
    const std::string folder = g_GlobalOption.GetPlatformFolder() + "Res/CardFrame/";
    // Caption pictures are loaded only if every border picture loaded. The path of the first
    // failure is kept in m_strFailedPicture.
    return LoadBorderPictures(folder, false) && LoadCaptionPictures(folder);
}

bool CGameFrameDlg::LoadBorderPictures(const std::string& folder, bool magentaKey)
{
    // Loading stops at the first failure, and the pictures loaded before it stay loaded.
    for (std::size_t index = 0; index < m_BorderPictures.size(); ++index) {
        CSkinPicture& picture = m_BorderPictures[index];
        if (!picture.Load(folder + BorderPictureFiles[index])) {
            m_strFailedPicture = folder + BorderPictureFiles[index];
            return false;
        }
        if (magentaKey)
            picture.SetTransparentColor(SkinKeyColorRef);
    }
    // The bands come from the edge pictures in the order topLeft, top, topRight, left, right,
    // bottomLeft, bottom, bottomRight. Index 1 gives the top band, 6 the bottom, 3 the left and 4
    // the right.
    m_FrameBands = {m_BorderPictures[1].Height(), m_BorderPictures[6].Height(), m_BorderPictures[3].Width(),
                    m_BorderPictures[4].Width()};
    return true;
}

bool CGameFrameDlg::LoadCaptionPictures(const std::string& folder)
{
    for (const auto& [id, file] : CaptionPictureFiles) {
        // Each ID in CaptionPictureFiles has to be a caption button ID, because the looked-up
        // button is dereferenced directly.
        if (!CUtilitFun::LoadButtonImage(*GetCaptionButton(id), folder + file, CSkinButton::LayoutFiveCells)) {
            m_strFailedPicture = folder + file;
            return false;
        }
    }
    return true;
}

// The table view and the side panel paint themselves: the frame leaves exactly their panes
// alone, so the border it draws around them is whole, also where the table takes the full
// width and the view ends at the right border.
void CGameFrameDlg::ExcludeFrameClip(QPainter& painter)
{
    const FramePanes panes = PanesOf(size(), m_FrameBands, m_nSidePanelColumn);
    QRegion clip(rect());
    clip -= panes.view;
    clip -= panes.panel;
    painter.setClipRegion(clip);
}

bool CGameFrameDlg::DrawBorder(QPainter& painter, int w, int h) const
{
    // Unless all eight pictures are loaded nothing is drawn. The false result also keeps
    // DrawTitleText from drawing the title.
    if (!std::all_of(m_BorderPictures.begin(), m_BorderPictures.end(),
                     [](const CSkinPicture& picture) { return picture.IsLoaded(); }))
        return false;
    const auto& [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight] = m_BorderPictures;
    topLeft.Draw(painter, QPoint(0, 0));
    // The edge tiles may run past the far corner. For example, with w=100, a 20-wide corner and
    // 30-wide tiles, tiles land at 20, 50 and 80, and the top-right corner drawn afterwards covers
    // the overflow.
    for (int x = topLeft.Width(); x < w; x += top.Width())
        top.Draw(painter, QPoint(x, 0));
    topRight.Draw(painter, QPoint(w - topRight.Width(), 0));
    // The side edges start below the top band and run to h. The bottom pieces drawn after them
    // cover the overflow.
    for (int y = m_FrameBands.top; y < h; y += left.Height())
        left.Draw(painter, QPoint(0, y));
    for (int y = m_FrameBands.top; y < h; y += right.Height())
        right.Draw(painter, QPoint(w - right.Width(), y));
    bottomLeft.Draw(painter, QPoint(0, h - bottomLeft.Height()));
    for (int x = left.Width(); x < w; x += bottom.Width())
        bottom.Draw(painter, QPoint(x, h - bottom.Height()));
    bottomRight.Draw(painter, QPoint(w - bottomRight.Width(), h - bottomRight.Height()));
    return true;
}

void CGameFrameDlg::DrawTitle(QPainter& painter, const QString& text, int x, int y) const
{
    painter.setFont(m_TitleFont);
    painter.setPen(ColorFromColorRef(g_GlobalOption.GetTitleColor()));
    // The text box runs from x to the right edge and is one line high. Clamping at 0 keeps it
    // valid when x lies beyond the width.
    painter.drawText(QRect(x, y, std::max(0, width() - x), painter.fontMetrics().height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void CGameFrameDlg::DrawTitleText(QPainter& painter, int width, int height)
{
    if (DrawBorder(painter, width, height))
        DrawTitle(painter, windowTitle(), 5, 8);
}

CGameFrameDlg::FramePanes CGameFrameDlg::PanesOf(QSize size, const FrameBands& bands, int column)
{
    // For example, an 800x600 frame with bands 30 top, 10 bottom, 5 left, 5 right and column 600
    // gives a view of 595x560 at (5,30) and a panel of 195x560 at (600,30). A column past the
    // right border ends the view at the border and gives the panel zero width.
    const int viewHeight = std::max(1, size.height() - bands.top - bands.bottom);
    const int viewRight = std::min(column, size.width() - bands.right);
    const int viewWidth = std::max(1, viewRight - bands.left);
    const int panelWidth = std::max(0, size.width() - column - bands.right);
    return {QRect(bands.left, bands.top, viewWidth, viewHeight), QRect(column, bands.top, panelWidth, viewHeight)};
}

void CGameFrameDlg::LayoutControls()
{
    // Calls made before the layout is ready do nothing.
    if (!m_bLayoutReady)
        return;
    const int cx = width();
    const FramePanes panes = PanesOf(size(), m_FrameBands, m_nSidePanelColumn);
    setUpdatesEnabled(false);
    if (m_pGameView != nullptr)
        m_pGameView->Resize(panes.view);
    if (m_pFacePanel != nullptr)
        m_pFacePanel->setGeometry(panes.panel);
    // The caption buttons sit at a tenth of the top band, for example y=3 for a 30-pixel band.
    const int y = m_FrameBands.top / 10;
    const auto place = [y](CSkinButton* button, int x) { button->move(x, y); };
    CSkinButton* close = GetCaptionButton(IdClose);
    // Slots are counted in multiples of each button's own width from the right. For example, with
    // cx=800 and 30-wide buttons, close is at 756, maximize and restore share 726
    // (ShowMaximizeState shows only one), and minimize is at 696. With maximize disabled, minimize
    // moves into the 726 slot.
    place(close, cx - close->width() - ButtonRightMargin);
    CSkinButton* minimize = GetCaptionButton(IdMinimize);
    if (m_bMaximizeDisabled) {
        place(minimize, cx - 2 * minimize->width() - ButtonRightMargin);
    } else {
        for (int id : {IdMaximize, IdRestore})
            place(GetCaptionButton(id), cx - 2 * GetCaptionButton(id)->width() - ButtonRightMargin);
        place(minimize, cx - 3 * minimize->width() - ButtonRightMargin);
    }
    CSkinButton* option = GetCaptionButton(IdOption);
    place(option, cx - option->width() - ToolButtonRightMargin);
    // The help button takes the option button's size and sits one option width to its left.
    GetCaptionButton(IdHelp)->setGeometry(cx - 2 * option->width() - ToolButtonRightMargin, y, option->width(),
                                          option->height());
    setUpdatesEnabled(true);
}

void CGameFrameDlg::DrawFrameArea(QPainter& painter, int width, int height)
{
    DrawTitleText(painter, width, height);
}

void CGameFrameDlg::FollowSize(QSize size)
{
    m_LastSize = size;
    // While maximized, the tracker refits the geometry and the maximize/restore swap is refreshed.
    if (m_WindowTracker.IsMaximized()) {
        m_WindowTracker.FollowGeometry();
        ShowMaximizeState();
    }
    UpdateFrameShape(size);
    // The side panel keeps a fixed width from the right edge. It has to be set before
    // LayoutControls, which reads it.
    m_nSidePanelColumn = size.width() - SidePanelColumnWidth;
    LayoutControls();
}

void CGameFrameDlg::UpdateFrameShape(QSize size)
{
    const auto& [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight] = m_BorderPictures;
    // The window shape is cut from the four corner pictures at the new size.
    setMask(CSkinWndObject::CornerShape(size, &topLeft, &topRight, &bottomLeft, &bottomRight));
}

void CGameFrameDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The clip is set before any drawing, so the border painting never covers the view or the
    // panel.
    ExcludeFrameClip(painter);
    DrawFrameArea(painter, width(), height());
}
