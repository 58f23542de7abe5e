#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class CardDeck;

// Everything the generator makes, by path inside the game folder: pictures and text
// files. Built in memory first, then written, so that the contact sheet and the tests see
// exactly what goes to disk.
class GameFolderContents {
public:
    struct Entry {
        QString path;
        QImage picture;
        QByteArray text;
    };

    // The whole default game folder.
    static GameFolderContents Generate(const CardDeck& deck);
    // The generated part of the platform folder: the common skin and the main frame.
    static GameFolderContents GeneratePlatform();

    void AddPicture(const QString& path, const QImage& picture);
    void AddText(const QString& path, const QByteArray& text);
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(const QString& path) const;

    // Writes every entry below `folder`, making folders as needed; the picture format
    // follows the file's extension. False with `error` set on the first failure.
    bool WriteTo(const QString& folder, QString& error) const;

private:
    std::vector<Entry> entries_;
};
