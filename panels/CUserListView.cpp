#include "panels/CUserListView.h"

#include "cl/CL_PictureFile.h"
#include "interfaces/IClientKernel.h"
#include "interfaces/ICustomFaceRes.h"
#include "interfaces/IUserFaceRes.h"
#include "platform/BoundedFile.h"
#include "platform/PathLookup.h"
#include "skin/SkinColor.h"

#include <QBitmap>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace {

constexpr int StatusCellWidth = 16;
constexpr int LevelCellWidth = 21;
// A face shows 16 x 16, in a column at least that wide.
constexpr int FaceSide = 16;
constexpr std::uint32_t FacePathSize = 260;
// A face picture is a small file; anything larger is not read.
constexpr std::size_t MaxFacePictureBytes = 1 << 20;
constexpr std::uint32_t ListBackColor = 0xFFFFFF;
// The row's own picture in the status strip (StatusImage), on its first cell.
constexpr int StatusImageRole = Qt::UserRole + 1;

QPixmap LoadStrip(const std::string& file)
{
    QPixmap picture = QPixmap::fromImage(CL_PictureFile::load(QString::fromStdString(platform::PathLookup::Resolve(file).string())));
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
    return picture;
}

// A face picture at the list's size; a null picture when the file is refused or unreadable.
QPixmap LoadFace(const std::string& path)
{
    std::string refusal;
    const std::optional<std::string> bytes = platform::BoundedFile::Read(path, MaxFacePictureBytes, refusal);
    if (!bytes)
        return {};
    const QImage picture = CL_PictureFile::from_data(QByteArray::fromStdString(*bytes));
    if (picture.isNull())
        return {};
    return QPixmap::fromImage(picture.scaled(FaceSide, FaceSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

CUserListView::CUserListView(QWidget* parent) : CSkinListCtrl(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(LevelCellWidth, StatusCellWidth));
    setFrameShape(QFrame::NoFrame);
    // A dragged thumb moves the rows by the pixels it stands for, not row by row; the arrows
    // still step one row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(RowHeight);
    header()->setStretchLastSection(false);
    m_sortTimer.setSingleShot(true);
    connect(&m_sortTimer, &QTimer::timeout, this, [this] { SortNow(); });
    UseCustomColors(true);
    UseRowColors(true);
    SetRowColors(DefaultRowColors);
}

void CUserListView::SetRowColors(const RowColors& colors)
{
    m_colors = colors;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ColorFromColorRef(ListBackColor));
    palette.setColor(QPalette::Highlight, ColorFromColorRef(colors.selectedRow));
    palette.setColor(QPalette::HighlightedText, ColorFromColorRef(colors.text));
    setPalette(palette);
    SetCustomColors(colors.text, ListBackColor);
    viewport()->update();
}

bool CUserListView::SetupList(const std::string& platformFolder)
{
    if (m_statusPictures.isNull())
        m_statusPictures = LoadStrip(platformFolder + "Res/ListImage/USER_STATUS.bmp");
    if (m_levelPictures.isNull())
        m_levelPictures = LoadStrip(platformFolder + "Res/ListImage/USER_RATE.bmp");
    return !m_statusPictures.isNull() && !m_levelPictures.isNull();
}

void CUserListView::SetFacePictures(IUserFaceRes* faces, ICustomFaceRes* customFaces)
{
    m_faces = faces;
    m_customFaces = customFaces;
    m_facePictures.clear();
}

// The user's custom face when he has one and the custom-face component knows it, else the
// face of his face id.
QPixmap CUserListView::FacePicture(IClientUserItem& user)
{
    char path[FacePathSize] = {};
    const std::uint32_t key = user.GetCustomFaceKey();
    bool found = key != 0 && m_customFaces != nullptr && m_customFaces->GetCustomFacePath(key, path, FacePathSize);
    if (!found)
        found = m_faces != nullptr && m_faces->GetFacePicture(user.GetFaceID(), path, FacePathSize);
    // Whatever a component wrote, the text ends inside the buffer.
    path[FacePathSize - 1] = '\0';
    if (!found || path[0] == '\0')
        return {};
    const auto [cached, fresh] = m_facePictures.try_emplace(path);
    if (fresh)
        cached->second = LoadFace(cached->first);
    return cached->second;
}

void CUserListView::SetLayout(std::uint16_t serverType, const UserListLayout& layout)
{
    m_values.SetServerType(serverType);
    m_values.SetRankPlaceholder(layout.rankPlaceholder);
    m_columns = layout.columns;
    m_sortKey = layout.sortKey;
    m_sortDelayMs = layout.sortDelayMs;
    QStringList headers;
    for (const ListColumn& column : m_columns)
        headers << QString::fromStdString(column.header);
    setColumnCount(static_cast<int>(m_columns.size()));
    setHeaderLabels(headers);
    // The cells' texts are centred whatever the column's alignment, which is its header's.
    for (int index = 0; index < static_cast<int>(m_columns.size()); ++index)
        headerItem()->setTextAlignment(index, m_columns[index].align == ColumnAlign::Left ? Qt::AlignLeft | Qt::AlignVCenter
                                                                                         : Qt::AlignCenter);
    FitColumns();
}

void CUserListView::FitColumns()
{
    const std::vector<int> widths = FitColumnWidths(m_columns, viewport()->width());
    for (int index = 0; index < static_cast<int>(widths.size()); ++index)
        setColumnWidth(index, widths[index]);
}

// The rows take no pointer moves: none lights up under the pointer and a press stays on its
// row. The view narrows also when its vertical scroll bar comes: the columns follow its width.
bool CUserListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return true;
    default:
        break;
    }
    const bool handled = CSkinListCtrl::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        FitColumns();
    return handled;
}

int CUserListView::FindRow(std::uint32_t userId) const
{
    const auto found = m_rows.find(userId);
    return found != m_rows.end() ? indexOfTopLevelItem(found->second) : -1;
}

std::uint32_t CUserListView::UserIdAt(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr ? static_cast<const UserRow*>(item)->id : 0;
}

std::vector<std::uint32_t> CUserListView::RowOrder() const
{
    std::vector<std::uint32_t> ids;
    for (int row = 0; row < topLevelItemCount(); ++row)
        ids.push_back(UserIdAt(row));
    return ids;
}

bool CUserListView::InsertUserItem(IClientUserItem& user)
{
    UserRow*& row = m_rows[user.GetUserID()];
    if (row == nullptr) {
        row = new UserRow(user.GetUserID());
        addTopLevelItem(row);
    }
    FillRow(*row, user);
    RequestSort();
    return true;
}

bool CUserListView::UpdateUserItem(IClientUserItem& user)
{
    const auto found = m_rows.find(user.GetUserID());
    if (found == m_rows.end())
        return false;
    FillRow(*found->second, user);
    RequestSort();
    return true;
}

bool CUserListView::DeleteUserItem(std::uint32_t userId)
{
    const auto found = m_rows.find(userId);
    if (found == m_rows.end())
        return false;
    delete found->second;
    m_rows.erase(found);
    return true;
}

void CUserListView::DeleteAllRows()
{
    m_rows.clear();
    clear();
}

void CUserListView::RequestSort()
{
    if (m_sortDelayMs <= 0) {
        SortNow();
        return;
    }
    if (!m_sortTimer.isActive())
        m_sortTimer.start(m_sortDelayMs);
}

// The model sorts the rows in place (a stable sort), so the selection, the current row and
// the scroll position stay with them.
void CUserListView::SortNow()
{
    m_sortTimer.stop();
    IClientKernel* kernel = m_values.Kernel();
    SortKeyedRows(*this, m_rows,
                  [kernel](std::uint32_t id) { return kernel != nullptr ? kernel->SearchUserItem(id) : nullptr; });
}

bool CUserListView::GoesBefore(const UserRow& first, const UserRow& second) const
{
    if (first.sortSubject == nullptr || second.sortSubject == nullptr)
        return false;
    return m_values.Compare(*first.sortSubject, *second.sortSubject, m_sortKey, m_ascending) < 0;
}

void CUserListView::SortByColumn(int column)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    m_ascending = !m_ascending;
    m_sortKey = m_columns[column].id;
    SortNow();
}

// The header's click: the list's own rule, the direction toggled on every click.
bool CUserListView::SortList(int column, bool)
{
    SortByColumn(column);
    return true;
}

// Row colours follow the rows' places: the own user's row, users at the own table in a
// match room, else alternating; members' texts in their own colour.
const ROWCOLOR* CUserListView::FindRowColor(int row) const
{
    if (row < 0 || row >= topLevelItemCount())
        return nullptr;
    IClientKernel* kernel = m_values.Kernel();
    IClientUserItem* me = kernel != nullptr ? kernel->GetMeUserItem() : nullptr;
    const std::uint32_t id = UserIdAt(row);
    IClientUserItem* user = kernel != nullptr ? kernel->SearchUserItem(id) : nullptr;
    std::uint32_t color = row % 2 == 0 ? m_colors.evenRow : m_colors.oddRow;
    if (me != nullptr && id == me->GetUserID())
        color = m_colors.ownRow;
    else if (m_values.ServerType() == SERVER_TYPE_MATCH && me != nullptr && user != nullptr
             && user->GetTableID() != INVALID_TABLE && user->GetTableID() == me->GetTableID())
        color = m_colors.sameTable;
    const std::int32_t level = user != nullptr ? user->GetMemberOrder() : 0;
    m_rowColor = {row, color, level >= 1 && level <= 6 ? m_colors.memberText : m_colors.text};
    return &m_rowColor;
}

// Decided as the cells are drawn: a column narrowed by its divider drops its picture at once.
bool CUserListView::ShowsPicture(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columns.size())
        && ColumnShowsPicture(m_columns[column].id, columnWidth(column));
}

QPixmap CUserListView::Cell(const QPixmap& strip, int index, int cellWidth) const
{
    return index >= 0 ? strip.copy(index * cellWidth, 0, cellWidth, strip.height()) : QPixmap();
}

int CUserListView::StatusImageAt(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr ? item->data(0, StatusImageRole).toInt() : -1;
}

void CUserListView::FillRow(QTreeWidgetItem& row, IClientUserItem& user)
{
    row.setData(0, StatusImageRole, StatusImage(user.GetUserStatus()));
    const std::int32_t level = user.GetMemberOrder();
    for (int index = 0; index < static_cast<int>(m_columns.size()); ++index) {
        const std::uint16_t id = m_columns[index].id;
        row.setText(index, QString::fromStdString(m_values.ColumnText(user, id)));
        row.setTextAlignment(index, Qt::AlignCenter);
        row.setSizeHint(index, QSize(m_columns[index].width, RowHeight));
        if (id == ColumnStatus)
            row.setIcon(index, Cell(m_statusPictures, StatusPicture(user.GetUserStatus(),
                                                                    m_statusPictures.width() / StatusCellWidth),
                                    StatusCellWidth));
        else if (id == ColumnMemberLevel)
            row.setIcon(index, Cell(m_levelPictures, MemberLevelPicture(level, m_levelPictures.width() / LevelCellWidth),
                                    LevelCellWidth));
        else if (id == ColumnFace)
            row.setIcon(index, FacePicture(user));
    }
}
