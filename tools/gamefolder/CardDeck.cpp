#include "tools/gamefolder/CardDeck.h"

#include <QFile>
#include <QPainter>
#include <QStringList>

#include <zlib.h>

namespace {

// Far above any deck Debian ships (the largest inflates to a few megabytes).
constexpr qint64 LargestDeck = 64 * 1024 * 1024;

// The Nicu decks (the default one among them) cut their artist's initial and the line
// "OpenClipart.org" as holes into the big pip of the ace of spades: one path whose first
// outline is the pip and whose further outlines are the letters. The face shows the pip
// alone; the credit stays in the deck's licence note.
constexpr const char* CreditedPip = "path4163";

// The file's bytes, inflated when it is gzip-compressed (an .svgz deck); empty when it
// cannot be read.
QByteArray ReadDeck(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > LargestDeck)
        return {};
    const QByteArray stored = in.readAll();
    if (!stored.startsWith("\x1f\x8b"))
        return stored;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray inflated;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData()));
    stream.avail_in = static_cast<uInt>(stored.size());
    int status = Z_OK;
    while (status == Z_OK && inflated.size() < LargestDeck) {
        char chunk[65536];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? inflated : QByteArray();
}

// Keeps only the first outline of the credited pip's path data; a deck without that
// element is left as it is.
QByteArray WithoutCredit(QByteArray svg)
{
    const qsizetype id = svg.indexOf(QByteArray("id=\"") + CreditedPip + '"');
    if (id < 0)
        return svg;
    const qsizetype tagStart = svg.lastIndexOf('<', id);
    const qsizetype tagEnd = svg.indexOf('>', id);
    const qsizetype data = svg.indexOf(" d=\"", tagStart);
    if (tagStart < 0 || tagEnd < 0 || data < 0 || data > tagEnd)
        return svg;
    const qsizetype valueStart = data + 4;
    const qsizetype valueEnd = svg.indexOf('"', valueStart);
    // Moves start the outlines; no other command or number uses the letter.
    int moves = 0;
    qsizetype secondOutline = -1;
    for (qsizetype at = valueStart; at < valueEnd && secondOutline < 0; ++at) {
        if ((svg[at] == 'M' || svg[at] == 'm') && ++moves == 2)
            secondOutline = at;
    }
    if (secondOutline > 0)
        svg.remove(secondOutline, valueEnd - secondOutline);
    return svg;
}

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

CardDeck::CardDeck(const QString& file)
    : file_(file), renderer_(std::make_unique<QSvgRenderer>(WithoutCredit(ReadDeck(file))))
{
}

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
