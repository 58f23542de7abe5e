/*
 * Shows the common prop list as a page of icon cells over a skinned background, with arrow buttons
 * that move the page by m_nPageSize entries. Props enter through AddProp, which needs a definition
 * in CPropManager and files ids from FirstGamePropId on in a separate game list that is never
 * drawn. Mouse moves set the hot cell, which drives the icon's offset, the cursor and the tool
 * tip. A left click on a cell hands the prop id to the action sink obtained in SetActionSink.
 */
#include "panels/CPropertyDlg.h"

#include "app/CGlobalOption.h"
#include "panels/CPropManager.h"
#include "panels/PropIcon.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr const char* BackgroundPicture = CPropertyDlg::PictureFiles[0];
constexpr const char* CommonTabPicture = CPropertyDlg::PictureFiles[1];
constexpr const char* GameTabPicture = CPropertyDlg::PictureFiles[2];
constexpr const char* LeftArrowPicture = CPropertyDlg::PictureFiles[3];
constexpr const char* RightArrowPicture = CPropertyDlg::PictureFiles[4];
constexpr const char* IconFolder = "Images/Prop/";
constexpr int CellPitch = 44;
constexpr int CellLeft = 9;
constexpr int CellTop = 31;
constexpr int CellSize = 30;
constexpr int ArrowTop = 4;
constexpr int PreviousArrowLeft = 178;
constexpr int NextArrowLeft = 204;

} // namespace

CPropertyDlg::CPropertyDlg(CPropManager& props) : m_Props(props)
{
    m_TextFont = QFont(QStringLiteral("宋体"));
    m_TextFont.setPixelSize(12);
    // Without tracking, Qt sends mouse moves only while a button is held, and the hot cell would
    // not follow the pointer.
    setMouseTracking(true);
    m_pPreviousButton = new CSkinButton(this);
    m_pNextButton = new CSkinButton(this);
    for (CSkinButton* button : {m_pPreviousButton, m_pNextButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(20, 20);
    }
    m_pPreviousButton->move(PreviousArrowLeft, ArrowTop);
    m_pNextButton->move(NextArrowLeft, ArrowTop);
    connect(m_pPreviousButton, &QPushButton::clicked, this, [this] { PreviousPage(); });
    connect(m_pNextButton, &QPushButton::clicked, this, [this] { NextPage(); });
}

CPropertyDlg::~CPropertyDlg()
{
    if (m_pActionSink != nullptr)
        m_pActionSink->Release();
}

bool CPropertyDlg::Create(QWidget* parent)
{
    setParent(parent);
    LoadImages();
    // Both arrows start disabled; the first AddProp works out their real state.
    m_pPreviousButton->setEnabled(false);
    m_pNextButton->setEnabled(false);
    return true;
}

std::uint32_t CPropertyDlg::AddRef()
{
    return ++m_dwRefCount;
}

std::uint32_t CPropertyDlg::Release()
{
    // Counting only: Release stops at zero and never destroys the bar, whose lifetime is the
    // widget's.
    if (m_dwRefCount > 0)
        --m_dwRefCount;
    return m_dwRefCount;
}

std::int32_t CPropertyDlg::QueryInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    // Both ids answer with the container pointer; no reference is added for the caller.
    const bool served = id == IID_IPropContainer || id == IID_IUnknownEx;
    *out = served ? static_cast<IPropContainer*>(this) : nullptr;
    return served ? S_OK : E_NOINTERFACE;
}

void CPropertyDlg::SetActionSink(IUnknownEx* sink)
{
    // A null sink, or one that does not answer the query, leaves the current sink in place;
    // otherwise the old sink is released before the new one is held.
    if (sink == nullptr)
        return;
    void* found = nullptr;
    if (sink->QueryInterface(IID_IPropActionSink, &found) < 0 || found == nullptr)
        return;
    if (m_pActionSink != nullptr)
        m_pActionSink->Release();
    m_pActionSink = static_cast<IPropActionSink*>(found);
    m_pActionSink->AddRef();
}

bool CPropertyDlg::AddProp(std::uint32_t propId)
{
    if (m_Props.FindPropInfo(propId) == nullptr)
        return false;
    // Ids from FirstGamePropId up go to the game list, which ShownList never returns, so 10003 is
    // stored but not drawn. A second add of the same id is ignored yet still returns true.
    std::vector<std::uint32_t>& list = propId >= FirstGamePropId ? m_GameProps : m_CommonProps;
    if (std::find(list.begin(), list.end(), propId) == list.end())
        list.push_back(propId);
    UpdatePageButtons();
    update();
    return true;
}

// A prop leaves the bar once the user owns none of it; the page and its buttons follow.
bool CPropertyDlg::RemoveProp(std::uint32_t propId)
{
    const UserPropInfo* owned = m_Props.FindUserProp(propId);
    if (owned == nullptr || owned->OwnedCount() == 0) {
        m_CommonProps.erase(std::remove(m_CommonProps.begin(), m_CommonProps.end(), propId), m_CommonProps.end());
        const int length = static_cast<int>(m_CommonProps.size());
        // Keeps the first index inside the list: with page size 5 and first index 5, removing the
        // sixth prop leaves length 5, so the page steps back to 0.
        if (m_nFirstIndex >= length)
            m_nFirstIndex = std::max(0, m_nFirstIndex - m_nPageSize);
        SetHotCell(-1);
        UpdatePageButtons();
    }
    update();
    return true;
}

bool CPropertyDlg::OnItemClicked(std::uint32_t propId)
{
    return m_pActionSink != nullptr && m_pActionSink->OnPropAction(propId) != 0;
}

// The bar's own texts take its font and colour; the tool tip keeps the system's look.
void CPropertyDlg::UseTextLook()
{
    setFont(m_TextFont);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ColorFromColorRef(m_crTextColor));
    setPalette(colours);
}

bool CPropertyDlg::LoadImages()
{
    const std::string& folder = g_GlobalOption.GetGameFolder();
    m_pBackground = CUtilitFun::GetCachedImage(folder + BackgroundPicture, CUtilitFun::FormatBmp);
    m_pCommonTab = CUtilitFun::GetCachedImage(folder + CommonTabPicture, CUtilitFun::FormatPng);
    m_pGameTab = CUtilitFun::GetCachedImage(folder + GameTabPicture, CUtilitFun::FormatPng);
    CUtilitFun::LoadButtonImage(*m_pPreviousButton, folder + LeftArrowPicture, CSkinButton::LayoutFourCells);
    CUtilitFun::LoadButtonImage(*m_pNextButton, folder + RightArrowPicture, CSkinButton::LayoutFourCells);
    // Only definitions added after this call get icon paths in this folder.
    m_Props.SetIconFolder(folder + IconFolder);
    UseTextLook();
    if (IsPictureLoaded(m_pBackground))
        resize(m_pBackground->Width(), m_pBackground->Height());
    return true;
}

bool CPropertyDlg::GetItemRect(int cell, QRect& rect) const
{
    if (cell < 0 || cell >= m_nPageSize)
        return false;
    // Cells lie in one row 44 pixels apart: cell 2 is at x 44 * 2 + 9 = 97, y 31, and is 30 by 30.
    rect = QRect(CellPitch * cell + CellLeft, CellTop, CellSize, CellSize);
    return true;
}

void CPropertyDlg::UpdatePageButtons()
{
    const int length = static_cast<int>(ShownList().size());
    // When the whole list fits on one page, the first index returns to 0. Next is enabled only
    // while entries remain past the page: with 7 entries it is enabled from index 0 but not from
    // index 5.
    if (m_nPageSize >= length)
        m_nFirstIndex = 0;
    m_pPreviousButton->setEnabled(m_nFirstIndex > 0);
    m_pNextButton->setEnabled(m_nPageSize < length - m_nFirstIndex);
}

void CPropertyDlg::NextPage()
{
    if (m_nFirstIndex + m_nPageSize >= static_cast<int>(ShownList().size()))
        return;
    m_nFirstIndex += m_nPageSize;
    SetHotCell(-1);
    UpdatePageButtons();
    update();
}

void CPropertyDlg::PreviousPage()
{
    if (m_nFirstIndex == 0)
        return;
    m_nFirstIndex = std::max(0, m_nFirstIndex - m_nPageSize);
    SetHotCell(-1);
    UpdatePageButtons();
    update();
}

std::uint32_t CPropertyDlg::PropAtCell(int cell) const
{
    // An id of 0 stands for an empty cell, so callers treat 0 as no prop.
    const std::size_t index = static_cast<std::size_t>(m_nFirstIndex + cell);
    if (cell < 0 || cell >= m_nPageSize || index >= ShownList().size())
        return 0;
    return ShownList()[index];
}

int CPropertyDlg::CellAt(const QPoint& point) const
{
    QRect rect;
    // The scan stops at the first empty cell, since the page's props fill the cells from the left.
    for (int cell = 0; cell < m_nPageSize && PropAtCell(cell) != 0; ++cell) {
        if (GetItemRect(cell, rect) && rect.contains(point))
            return cell;
    }
    return -1;
}

CSkinButton* CPropertyDlg::GetPageButton(int id) const
{
    return id == IdPreviousPage ? m_pPreviousButton : id == IdNextPage ? m_pNextButton : nullptr;
}

void CPropertyDlg::DrawBar(QPainter& painter)
{
    if (IsPictureLoaded(m_pBackground))
        m_pBackground->Draw(painter, QPoint(0, 0));
    if (IsPictureLoaded(m_pCommonTab) && IsPictureLoaded(m_pGameTab)) {
        const int commonHalf = m_pCommonTab->Width() / 2;
        const int gameHalf = m_pGameTab->Width() / 2;
        m_pCommonTab->Draw(painter, m_rcCommonTab, QRect(0, 0, commonHalf, m_pCommonTab->Height()));
        // The common tab takes its picture's left half, the game tab its picture's right half.
        m_pGameTab->Draw(painter, m_rcGameTab, QRect(gameHalf, 0, gameHalf, m_pGameTab->Height()));
    }
    QRect rect;
    for (int cell = 0; cell < m_nPageSize && PropAtCell(cell) != 0; ++cell) {
        if (!GetItemRect(cell, rect))
            continue;
        if (cell == m_nHotCell)
            rect.translate(-1, -1);
        if (const PropInfo* info = m_Props.FindPropInfo(PropAtCell(cell)))
            PropIcon::Draw(painter, info->iconPath, rect);
    }
}

void CPropertyDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBar(painter);
}

void CPropertyDlg::SetHotCell(int cell)
{
    // Returning early for the same cell keeps repeated mouse moves inside one cell from resetting
    // the tool tip.
    if (cell == m_nHotCell)
        return;
    QRect rect;
    if (GetItemRect(m_nHotCell, rect))
        update(rect.adjusted(-1, -1, 1, 1));
    m_nHotCell = cell;
    if (GetItemRect(m_nHotCell, rect))
        update(rect.adjusted(-1, -1, 1, 1));
    // The tool tip text follows the hot prop's name; an empty name clears and hides the tip.
    const PropInfo* info = cell >= 0 ? m_Props.FindPropInfo(PropAtCell(cell)) : nullptr;
    m_ToolText = info != nullptr ? QString::fromStdString(info->GetName()) : QString();
    // The hand over a prop, the arrow elsewhere.
    if (cell >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // The name is outside text: escaped, so that Qt never reads it as markup.
    setToolTip(m_ToolText.isEmpty() ? QString()
                                    : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(m_ToolText.toHtmlEscaped()));
    if (m_ToolText.isEmpty())
        QToolTip::hideText();
}

void CPropertyDlg::mouseMoveEvent(QMouseEvent* event)
{
    SetHotCell(CellAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CPropertyDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int cell = CellAt(event->position().toPoint());
        if (cell >= 0) {
            // The sink may run a modal dialog in which the panel goes away.
            const QPointer<CPropertyDlg> alive(this);
            OnItemClicked(PropAtCell(cell));
            // Members are left untouched once the bar is gone; only a live bar passes the press on
            // to QWidget.
            if (alive.isNull())
                return;
        }
    }
    QWidget::mousePressEvent(event);
}

void CPropertyDlg::leaveEvent(QEvent* event)
{
    // Leaving the bar clears the hot cell, and with it the cursor and the tool tip.
    SetHotCell(-1);
    QWidget::leaveEvent(event);
}
