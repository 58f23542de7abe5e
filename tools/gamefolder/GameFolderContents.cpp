/*
 * Collects a folder's files in memory as an ordered list of path entries, each holding either a
 * picture or raw bytes, then writes them out. Generate hands the list to each picture group in
 * turn while one card sheet paints on a second thread. GeneratePlatform fills a shorter list the
 * same way. WriteTo splits the list between two threads by even and odd index, and each entry goes
 * to disk through a save file.
 */
#include "tools/gamefolder/GameFolderContents.h"

#include <QDir>
#include <QSaveFile>
#include <QFileInfo>
#include <future>

#include "tools/gamefolder/AnimationStrips.h"
#include "tools/gamefolder/CardDeck.h"
#include "tools/gamefolder/CardSheetPainter.h"
#include "tools/gamefolder/DialogPictures.h"
#include "tools/gamefolder/GameIcon.h"
#include "tools/gamefolder/PanelPictures.h"
#include "tools/gamefolder/PlayerPictures.h"
#include "tools/gamefolder/PropPictures.h"
#include "tools/gamefolder/SkinPictures.h"
#include "tools/gamefolder/TableLayout.h"
#include "tools/gamefolder/TablePictures.h"

namespace {

bool SavePicture(const QImage& picture, QSaveFile& file)
{
    // The format comes from the lower-cased extension, so "Header.bmp" saves as "bmp". An
    // extension QImage cannot write makes the save fail, and the entry then reports an error.
    const QByteArray format = QFileInfo(file.fileName()).suffix().toLower().toLatin1();
    // BMP has no alpha channel worth keeping; the widgets read it as an opaque picture.
    const QImage stored = format == "bmp" ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    return stored.save(&file, format.constData());
}

bool WriteEntry(const QString& folder, const GameFolderContents::Entry& entry, QString& error)
{
    const QString path = folder + QLatin1Char('/') + entry.path;
    // Each entry makes its own parent folders, so entries may come in any order, and a nested path
    // needs no earlier folder entry.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = QStringLiteral("cannot create the folder of ") + path;
        return false;
    }
    // A build stopped half-way never leaves a cut file that looks up to date.
    QSaveFile file(path);
    // A null picture marks a text entry, whose bytes go out unchanged and must all be written; a
    // text entry with no bytes gives an empty file. The target is replaced only if commit
    // succeeds.
    const bool written = file.open(QIODevice::WriteOnly)
        && (entry.picture.isNull() ? file.write(entry.text) == entry.text.size() : SavePicture(entry.picture, file))
        && file.commit();
    if (!written) {
        error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

} // namespace

GameFolderContents GameFolderContents::Generate(const CardDeck& deck)
{
    GameFolderContents contents;
    // The two card sheets are the slowest pictures; one renders beside the rest, with a
    // renderer of its own.
    auto normal = std::async(std::launch::async, [file = deck.File()] {
        // The worker gets only the deck's file and loads its own CardDeck, so no deck object is
        // shared between the threads.
        return CardSheetPainter::Paint(CardDeck(file), CardSheetPainter::NormalCell);
    });
    const QImage big = CardSheetPainter::Paint(deck, CardSheetPainter::BigCell);
    TablePictures::AddTo(contents);
    DialogPictures::AddTo(contents);
    AnimationStrips::AddTo(contents);
    SkinPictures::AddGameTo(contents);
    PanelPictures::AddGameTo(contents);
    PropPictures::AddTo(contents);
    GameIcon::AddTo(contents);
    TableLayout::AddTo(contents);
    // get() blocks until the worker's sheet is done. Both sheets go in last, after every other
    // group's entries.
    contents.AddPicture(QStringLiteral("Images/Card.png"), normal.get());
    contents.AddPicture(QStringLiteral("Images/Cards_Big.png"), big);
    return contents;
}

GameFolderContents GameFolderContents::GeneratePlatform()
{
    GameFolderContents contents;
    SkinPictures::AddPlatformTo(contents);
    PanelPictures::AddPlatformTo(contents);
    PlayerPictures::AddPlatformTo(contents);
    return contents;
}

void GameFolderContents::AddPicture(const QString& path, const QImage& picture)
{
    entries_.push_back({path, picture, {}});
}

void GameFolderContents::AddText(const QString& path, const QByteArray& text)
{
    entries_.push_back({path, {}, text});
}

const GameFolderContents::Entry* GameFolderContents::Find(const QString& path) const
{
    // A linear scan that ignores case; when paths are duplicated, the earliest entry is the one
    // returned.
    for (const Entry& entry : entries_) {
        if (entry.path.compare(path, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

bool GameFolderContents::WriteTo(const QString& folder, QString& error) const
{
    // PNG compression is most of the writing time: every other entry on a second thread.
    const auto writeEvery = [this, &folder](std::size_t first, QString& failure) {
        // Thread 0 writes indexes 0, 2, 4… and thread 1 writes 1, 3, 5…. Each stops at its own
        // first failure while the other carries on.
        for (std::size_t index = first; index < entries_.size(); index += 2) {
            if (!WriteEntry(folder, entries_[index], failure))
                return false;
        }
        return true;
    };
    QString secondError;
    auto second = std::async(std::launch::async, [&] { return writeEvery(1, secondError); });
    const bool firstOk = writeEvery(0, error);
    const bool secondOk = second.get();
    // The first thread's error wins when both fail; the second's is copied only when it alone
    // failed. get() must come before secondError is read, because the worker writes it.
    if (firstOk && !secondOk)
        error = secondError;
    return firstOk && secondOk;
}
