#pragma once

#include <QDialog>
#include <QFont>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CPropManager;
class CSkinButton;
class CSkinPicture;
class QLabel;

// The modal dialog of one prop: its large icon, name, price, what the user owns of it and
// its description, with "购买", "使用" and "取消"; a gift offers up to three other players
// as the target of its use. Ends with 1 (buy), 2 (cancel) or 3 (use).
class CBuyPropDlg : public QDialog {
public:
    static constexpr int DialogResourceId = 13;
    static constexpr int ResultBuy = 1;
    static constexpr int ResultCancel = 2;
    static constexpr int ResultUse = 3;
    static constexpr int IdUse = 3;
    static constexpr int IdBuy = 1;
    static constexpr int IdCancel = 2;
    static constexpr int IdName = 1516;
    static constexpr int IdPrice = 1518;
    static constexpr int IdOwned = 1519;
    static constexpr int IdTargetsLabel = 1522;
    static constexpr int IdDescriptionLabel = 1523;
    static constexpr std::array<int, 3> TargetButtonIds{1524, 1520, 1521};
    static constexpr std::size_t MaxTargets = 4;
    static constexpr std::size_t TargetNameUnits = 31;
    // The dialog's pictures in the game folder: background, button strip.
    static constexpr std::array<const char*, 2> PictureFiles{"Images/Frame/BuyPropDlg_Back.bmp",
                                                             "Images/Frame/BuyPropDlg_btnDefault.png"};

    struct Target {
        std::uint32_t userId = 0;
        std::string name;
    };

    explicit CBuyPropDlg(QWidget* parent);
    ~CBuyPropDlg() override;

    void SetPropManager(const CPropManager* props) { m_pProps = props; }
    // False, with nothing stored, without a catalogue.
    bool SetPropId(std::uint32_t propId);
    // Entries keep their order of addition (the index is not used); the name keeps at most
    // 31 GBK bytes of whole characters. False once the list holds four.
    bool AddTargetUser(int index, const char* name, std::uint32_t userId);
    // Fills the dialog from the catalogue; false when the background or the prop is missing,
    // with the reason in `GetInitFailure`.
    bool OnInitDialog();
    const std::string& GetInitFailure() const { return m_InitFailure; }
    // The user id of the chosen target; 0 when the prop offers none.
    std::uint32_t GetTargetUser() const { return m_dwTargetUser; }
    bool IsUseChosen() const { return m_bUseChosen; }
    // "使用": with targets one must be checked, else a message box and the dialog stays.
    void OnUseCommand();

    const std::vector<Target>& GetTargets() const { return m_Targets; }
    QLabel* GetLabel(int id) const;
    CSkinButton* GetButton(int id) const;

    // The dialog; when it cannot be built, the application's message box says why and the
    // answer is cancel.
    int exec() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* AddLabel(int id, const QRect& rect, const QString& text);
    std::string OwnedText(bool& usable) const;

    CSkinPicture* m_pBackground = nullptr;
    const CPropManager* m_pProps = nullptr;
    std::uint32_t m_dwPropId = 0;
    QFont m_Font;
    bool m_bUseChosen = false;
    std::uint32_t m_dwTargetUser = 0;
    std::vector<Target> m_Targets;
    std::vector<std::pair<int, QLabel*>> m_Labels;
    std::vector<std::pair<int, CSkinButton*>> m_Buttons;
    bool m_bInitialised = false;
    std::string m_InitFailure;
    QPoint m_DragOffset;
};
