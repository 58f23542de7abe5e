// Writes the default game folder: every picture of the table, the card sheets from an SVG
// card deck, the layout files and the table's resource file.
//
//   mardle_gamefolder --out FOLDER [--platform-out FOLDER] [--deck FILE.svgz] [--contact-sheet FILE.png]

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include "tools/gamefolder/CardDeck.h"
#include "tools/gamefolder/ContactSheet.h"
#include "tools/gamefolder/GameFolderContents.h"

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the table's pictures, card sheets, layouts and resources."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The game folder to write into."), QStringLiteral("folder"));
    const QCommandLineOption platformOut(QStringLiteral("platform-out"),
                                         QStringLiteral("The platform folder to write the skins into."),
                                         QStringLiteral("folder"));
    const QCommandLineOption deck(QStringLiteral("deck"), QStringLiteral("The SVG card deck."), QStringLiteral("file"),
                                  QStringLiteral("/usr/share/carddecks/svg-nicu-white/white.svgz"));
    const QCommandLineOption contactSheet(QStringLiteral("contact-sheet"),
                                          QStringLiteral("Also write one overview picture of everything made."),
                                          QStringLiteral("file"));
    parser.addOptions({out, platformOut, deck, contactSheet});
    parser.process(application);

    QTextStream err(stderr);
    if (!parser.isSet(out) && !parser.isSet(contactSheet)) {
        err << "mardle_gamefolder: give --out FOLDER and/or --contact-sheet FILE\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const CardDeck cards(parser.value(deck));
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
    QString error;
    if (parser.isSet(out) && !contents.WriteTo(parser.value(out), error)) {
        err << "mardle_gamefolder: " << error << "\n";
        return 1;
    }
    const GameFolderContents platform = GameFolderContents::GeneratePlatform();
    if (parser.isSet(platformOut) && !platform.WriteTo(parser.value(platformOut), error)) {
        err << "mardle_gamefolder: " << error << "\n";
        return 1;
    }
    GameFolderContents everything = contents;
    for (const GameFolderContents::Entry& entry : platform.Entries())
        everything.AddPicture(QStringLiteral("<platform>/") + entry.path, entry.picture);
    if (parser.isSet(contactSheet) && !ContactSheet::Paint(everything).save(parser.value(contactSheet))) {
        err << "mardle_gamefolder: cannot write " << parser.value(contactSheet) << "\n";
        return 1;
    }
    QTextStream(stdout) << "mardle_gamefolder: " << everything.Entries().size() << " files in " << timer.elapsed()
                        << " ms\n";
    return 0;
}
