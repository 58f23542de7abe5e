#pragma once

#include "skin/CSkinPicture.h"

#include <QDialog>
#include <QFont>
#include <cstdint>
#include <string>
#include <vector>

class CSkinButton;

// The small picture-shaped dialog that lists the match tables still playing, each with the
// hand cards left there, so that a player whose table has finished sees how far the others
// are. The main dialog owns it and makes it at start-up, hidden; every match-table record
// updates it, also those that arrive before it is made (the kernel starts first): the list
// is kept from the first update, and it is painted once the dialog exists.
class CMatchRemainTableDlg : public QDialog {
public:
    static constexpr int MaxRows = 7;
    static constexpr std::uint32_t TextColor = 0xE6DF52;

    explicit CMatchRemainTableDlg(QWidget* parent = nullptr);

    // Loads the background from the game folder's Images/Frame/, takes its size and places
    // the close button; false when the background does not load. The background's shape is
    // cut when the dialog is first shown: most tables never show it.
    bool Create(QWidget* parent, const std::string& gameFolder);
    bool IsCreated() const { return m_bCreated; }

    // After a table record: a known table still playing is appended once; a listed table
    // that has finished is removed.
    void UpdateTable(std::uint16_t tableId);

    const std::vector<std::uint16_t>& GetTableIds() const { return m_TableIds; }
    // The rows as drawn, top to bottom.
    std::vector<std::string> RowTexts() const;
    CSkinButton* GetCloseButton() const { return m_pCloseButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CSkinPicture m_Background;
    CSkinButton* m_pCloseButton = nullptr;
    std::vector<std::uint16_t> m_TableIds;
    QFont m_Font;
    bool m_bCreated = false;
    bool m_bShaped = false;
};
