#pragma once

#include <QFileDialog>
#include <QString>

class QTreeView;

// The file dialog the program opens (a replay to load or save, a chat screenshot to save):
// Qt's own, the same on every desktop, speaking the program's Chinese. Its details show the
// sizes and dates in the program's locale (dates as short as a Chinese desktop writes them,
// "2023/12/15 13:42") in a date column wide enough for them, and the type column widens to
// the longest type of a folder it lists; the name column gives way, so that the columns
// stay inside the view.
class FileDialog final : public QFileDialog {
public:
    static constexpr int NameColumn = 0;
    static constexpr int SizeColumn = 1;
    static constexpr int TypeColumn = 2;
    static constexpr int DateColumn = 3;

    // On `path`, a folder or a file in it to offer; `filter` in Qt's form ("名称 (*.mdsv)").
    FileDialog(QWidget* parent, const QString& path, const QString& filter, AcceptMode mode);

    // Runs the dialog; the chosen path, empty when it was cancelled.
    QString Ask();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Narrows the name column as far as the other columns need to stay inside the view.
    void KeepColumnsInView();
    // Widens a column of the details to hold `text` whole, never narrowing it.
    void FitColumn(int column, const QString& text, int limit);
    void FitTypesOf(const QString& folder);

    QTreeView* m_pDetails = nullptr;
};
