#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QSvgRenderer>
#include <memory>
#include <vector>

#include "core/CardByte.h"

// An SVG card deck of the kind Debian packages in /usr/share/carddecks: one element per
// card ("1_club" .. "king_spade", "black_joker", "red_joker") and one for the back
// ("back"). Renders a card into a cell of any size; a face shows the card alone, without
// the credit line some decks draw on it.
class CardDeck {
public:
    // Byte of the face-down card: not a card of the game, drawn with the back.
    static constexpr CardByte FaceDown = 0x00;

    explicit CardDeck(const QString& file);

    bool IsValid() const;
    const QString& File() const { return file_; }
    // The elements the sheets need that the deck lacks; empty for a complete deck.
    QStringList MissingElements() const;

    // Every card of the game (the four colours' ace to king and the two jokers) and the back.
    static std::vector<CardByte> SheetCards();
    // The deck's element of a card; FaceDown and any other byte give the back.
    static QString ElementOf(CardByte card);

    // The card filling a cell of `size`, anti-aliased, transparent outside its corners.
    QImage Render(CardByte card, QSize size) const;

private:
    QString file_;
    // Not to be shared between threads: a thread renders with a deck of its own.
    std::unique_ptr<QSvgRenderer> renderer_;
};
