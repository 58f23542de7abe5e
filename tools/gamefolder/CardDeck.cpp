#include "tools/gamefolder/CardDeck.h"

#include <QPainter>
#include <QStringList>

namespace {

constexpr CardByte SmallJoker = 0x5E;
constexpr CardByte BigJoker = 0x5F;

QString SuitName(int colour)
{
    switch (colour) {
    case 0x10: return QStringLiteral("diamond");
    case 0x20: return QStringLiteral("club");
    case 0x30: return QStringLiteral("heart");
    case 0x40: return QStringLiteral("spade");
    default: return {};
    }
}

QString RankName(int value)
{
    switch (value) {
    case 11: return QStringLiteral("jack");
    case 12: return QStringLiteral("queen");
    case 13: return QStringLiteral("king");
    default: return QString::number(value);
    }
}

} // namespace

CardDeck::CardDeck(const QString& file) : file_(file), renderer_(std::make_unique<QSvgRenderer>(file)) {}

bool CardDeck::IsValid() const
{
    return renderer_->isValid();
}

QStringList CardDeck::MissingElements() const
{
    QStringList missing;
    for (const CardByte card : SheetCards()) {
        const QString element = ElementOf(card);
        if (!renderer_->elementExists(element))
            missing << element;
    }
    return missing;
}

std::vector<CardByte> CardDeck::SheetCards()
{
    std::vector<CardByte> cards;
    for (int colour = 0x10; colour <= 0x40; colour += 0x10) {
        for (int value = 1; value <= 13; ++value)
            cards.push_back(static_cast<CardByte>(colour | value));
    }
    cards.push_back(SmallJoker);
    cards.push_back(BigJoker);
    cards.push_back(FaceDown);
    return cards;
}

QString CardDeck::ElementOf(CardByte card)
{
    if (card == SmallJoker)
        return QStringLiteral("black_joker");
    if (card == BigJoker)
        return QStringLiteral("red_joker");
    const QString suit = SuitName(card & 0xF0);
    const int value = card & 0x0F;
    if (suit.isEmpty() || value < 1 || value > 13)
        return QStringLiteral("back");
    return RankName(value) + QLatin1Char('_') + suit;
}

QImage CardDeck::Render(CardByte card, QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer_->render(&painter, ElementOf(card), QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
