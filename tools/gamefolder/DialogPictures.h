#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class GameFolderContents;

// Backgrounds and buttons of the dialogs that open on the table: quick phrases, signal
// cards, options, QR code, the timed prompt, the history score, the end of a hand, a match's award certificate and its
// information band, and the leave requests. Each
// background carries its title and the labels of its fixed fields; the dialogs draw their
// values and controls over it at the places they fix.
class DialogPictures {
public:
    static void AddTo(GameFolderContents& contents);

    // Where the quick-phrase dialog's phrases are: its size follows their number and the longest one.
    static QSize PhraseDialogSize(int phrases);

private:
    static QImage Background(QSize size, const QString& title, int bandHeight);
    static void AddPhraseDialog(GameFolderContents& contents);
    static void AddSignalCardDialog(GameFolderContents& contents);
    static void AddOptionDialog(GameFolderContents& contents);
    static void AddQrCodeDialog(GameFolderContents& contents);
    static void AddPrompt(GameFolderContents& contents);
    static void AddHistoryScreen(GameFolderContents& contents);
    static void AddEndDialog(GameFolderContents& contents);
    static void AddMatchCertificate(GameFolderContents& contents);
    static void AddMatchInfoBand(GameFolderContents& contents);
    static void AddStandupDialogs(GameFolderContents& contents);
};
