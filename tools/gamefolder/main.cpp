// Writes the default game folder: every picture of the table, the card sheets from an SVG
// card deck, the layout files and the table's resource file.
//
//   mardle_gamefolder --out FOLDER [--platform-out FOLDER] [--deck FILE.svgz] [--contact-sheet FILE.png]
//                     [--skin-contact-sheet FILE.png]
//
// The skin's contact sheet holds only the pictures of the skinned windows: the platform's
// common skin and main frame, the game's frame and message boxes.

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>

#include "tools/gamefolder/CardDeck.h"
#include "tools/gamefolder/ContactSheet.h"
#include "tools/gamefolder/GameFolderContents.h"

// Runs in a fixed order: check the options, load and check the deck, generate and write the game
// folder, generate and write the platform, merge both into one set, paint the full contact sheet,
// pick out the skin pictures and paint their sheet. It exits with 2 on a usage error, 1 at the
// first read or write failure, and 0 otherwise.
int main(int argc, char** argv)
{
    // The pictures and contact sheets are painted with Qt's painting classes, which need a gui
    // application object to exist first.
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the table's pictures, card sheets, layouts and resources."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The game folder to write into."), QStringLiteral("folder"));
    const QCommandLineOption platformOut(QStringLiteral("platform-out"),
                                         QStringLiteral("The platform folder to write the skins into."),
                                         QStringLiteral("folder"));
    // With no --deck the deck is read from this system path.
    const QCommandLineOption deck(QStringLiteral("deck"), QStringLiteral("The SVG card deck."), QStringLiteral("file"),
                                  QStringLiteral("/usr/share/carddecks/svg-nicu-white/white.svgz"));
    const QCommandLineOption contactSheet(QStringLiteral("contact-sheet"),
                                          QStringLiteral("Also write one overview picture of everything made."),
                                          QStringLiteral("file"));
    const QCommandLineOption skinContactSheet(QStringLiteral("skin-contact-sheet"),
                                              QStringLiteral("Also write one overview picture of the skin pictures."),
                                              QStringLiteral("file"));
    parser.addOptions({out, platformOut, deck, contactSheet, skinContactSheet});
    parser.process(application);

    QTextStream err(stderr);
    // Only the three outputs count here, so --platform-out given alone is rejected with exit 2.
    if (!parser.isSet(out) && !parser.isSet(contactSheet) && !parser.isSet(skinContactSheet)) {
        err << "mardle_gamefolder: give --out FOLDER and/or --contact-sheet FILE or --skin-contact-sheet FILE\n";
        return 2;
    }
    // The elapsed time covers deck loading, generation and every write, and is printed at the end.
    QElapsedTimer timer;
    timer.start();
    const CardDeck cards(parser.value(deck));
    // A deck that cannot be read and a deck that lacks elements both stop the run with exit 1,
    // before anything is generated or written.
    if (!cards.IsValid()) {
        err << "mardle_gamefolder: cannot read the card deck " << parser.value(deck) << "\n";
        return 1;
    }
    if (const QStringList missing = cards.MissingElements(); !missing.isEmpty()) {
        err << "mardle_gamefolder: the card deck " << parser.value(deck) << " lacks " << missing.join(QStringLiteral(", "))
            << "\n";
        return 1;
    }
    const GameFolderContents contents = GameFolderContents::Generate(cards);
    // One error string serves both WriteTo calls; each failure is printed and ends the run at
    // once.
    QString error;
    if (parser.isSet(out) && !contents.WriteTo(parser.value(out), error)) {
        err << "mardle_gamefolder: " << error << "\n";
        return 1;
    }
    // The platform pictures are generated even without --platform-out, because both contact sheets
    // draw on them.
    const GameFolderContents platform = GameFolderContents::GeneratePlatform();
    if (parser.isSet(platformOut) && !platform.WriteTo(parser.value(platformOut), error)) {
        err << "mardle_gamefolder: " << error << "\n";
        return 1;
    }
    // Platform paths get the "<platform>/" prefix, which keeps them apart from game-folder paths
    // and lets the skin filter below pick them out.
    GameFolderContents everything = contents;
    for (const GameFolderContents::Entry& entry : platform.Entries())
        everything.AddPicture(QStringLiteral("<platform>/") + entry.path, entry.picture);
    if (parser.isSet(contactSheet) && !ContactSheet::Paint(everything, {}).save(parser.value(contactSheet))) {
        err << "mardle_gamefolder: cannot write " << parser.value(contactSheet) << "\n";
        return 1;
    }
    GameFolderContents skin;
    // Prefixes are matched case-insensitively, so "images/frame/x.bmp" matches "Images/Frame/";
    // game-folder entries are unprefixed, platform entries carry "<platform>/".
    const QStringList skinFolders{QStringLiteral("<platform>/Res/Common/"), QStringLiteral("<platform>/Res/CardFrame/"),
                                  QStringLiteral("Images/Frame/"), QStringLiteral("Images/MsgBox/")};
    for (const GameFolderContents::Entry& entry : everything.Entries()) {
        const auto inSkin = [&entry](const QString& folder) { return entry.path.startsWith(folder, Qt::CaseInsensitive); };
        if (std::any_of(skinFolders.begin(), skinFolders.end(), inSkin))
            skin.AddPicture(entry.path, entry.picture);
    }
    // The skin sheet is painted with its own options, not the defaults used for the full sheet.
    if (parser.isSet(skinContactSheet) && !ContactSheet::Paint(skin, {false, 3, 330}).save(parser.value(skinContactSheet))) {
        err << "mardle_gamefolder: cannot write " << parser.value(skinContactSheet) << "\n";
        return 1;
    }
    // The count includes the platform entries, even when no folder was written.
    QTextStream(stdout) << "mardle_gamefolder: " << everything.Entries().size() << " files in " << timer.elapsed()
                        << " ms\n";
    return 0;
}
