#include "tools/gamefolder/GameIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"

namespace {

// One card of the fan, drawn upright around the origin and turned by the caller: an ivory
// face with a gold edge and one large pip, in the face's left part when the card lies behind
// another, so that the pip stays in sight.
void Card(QPainter& painter, qreal width, const QString& pip, const QColor& ink, bool behind)
{
    const qreal height = width * 1.4;
    const QRectF face(-width / 2, -height / 2, width, height);
    painter.setPen(QPen(TableLook::GoldDark, std::max(1.0, width / 28)));
    painter.setBrush(TableLook::Ivory);
    painter.drawRoundedRect(face, width / 8, width / 8);
    painter.setPen(ink);
    painter.setFont(TableLook::Font(std::max(6, static_cast<int>(width * (behind ? 0.5 : 0.78))), true));
    const QRectF pipBox = behind ? QRectF(face.left(), face.top(), width * 0.46, height * 0.46) : face;
    painter.drawText(pipBox, Qt::AlignCenter, pip);
}

} // namespace

QImage GameIcon::Paint(int size)
{
    QImage icon = TableLook::Blank(size, size);
    QPainter painter(&icon);
    TableLook::Prepare(painter);
    const qreal unit = size / 32.0;
    // The tile: felt with a gold rim, its corners rounded as task bars round theirs.
    const QRectF tile(unit * 0.5, unit * 0.5, size - unit, size - unit);
    QLinearGradient felt(tile.topLeft(), tile.bottomLeft());
    felt.setColorAt(0, TableLook::FeltLight);
    felt.setColorAt(1, TableLook::FeltDark);
    painter.setPen(QPen(TableLook::Gold, std::max(1.0, unit * 1.2)));
    painter.setBrush(felt);
    painter.drawRoundedRect(tile, unit * 6, unit * 6);
    // The fan: the spade leans left behind, the heart right in front.
    const qreal cardWidth = unit * 14;
    painter.save();
    painter.translate(size * 0.36, size * 0.50);
    painter.rotate(-16);
    Card(painter, cardWidth, QStringLiteral("♠"), TableLook::Ink, true);
    painter.restore();
    painter.save();
    painter.translate(size * 0.63, size * 0.52);
    painter.rotate(10);
    Card(painter, cardWidth, QStringLiteral("♥"), TableLook::Crimson, false);
    painter.restore();
    return icon;
}

void GameIcon::AddTo(GameFolderContents& contents)
{
    contents.AddPicture(QStringLiteral("Images/Frame/GameIcon.png"), Paint(LargeSize));
    contents.AddPicture(QStringLiteral("Images/Frame/GameIcon_Small.png"), Paint(SmallSize));
}
