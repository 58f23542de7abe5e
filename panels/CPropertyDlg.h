#pragma once

#include "interfaces/IPropActionSink.h"
#include "interfaces/IPropContainer.h"

#include <QFont>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class CPropManager;
class CSkinButton;
class CSkinPicture;

// The strip of prop icons in the side panel: the props the user may use or buy, five to a
// page with two arrow buttons, the prop's name as a tool tip; a click on a prop goes to the
// action sink. The main dialog adds and removes props through its container interface.
class CPropertyDlg : public QWidget, public IPropContainer {
public:
    static constexpr int DialogResourceId = 12;
    static constexpr int IdPreviousPage = 62;
    static constexpr int IdNextPage = 63;
    static constexpr int DefaultPageSize = 5;
    // Ids from here on are game props.
    static constexpr std::uint32_t FirstGamePropId = 10000;
    // The bar's pictures in the game folder.
    static constexpr std::array<const char*, 5> PictureFiles{
        "Images/Frame/control_PropBack.bmp", "Images/Frame/CommonPropFlag.png", "Images/Frame/GamePropFlag.png",
        "Images/Frame/ArrowL.png", "Images/Frame/ArrowR.png"};

    // `props` is the catalogue the bar reads; it must outlive the bar.
    explicit CPropertyDlg(CPropManager& props);
    ~CPropertyDlg() override;

    // Creates the bar as a child of `parent` and initialises it.
    bool Create(QWidget* parent);

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::int32_t QueryInterface(const GUID& id, void** out) override;
    void SetActionSink(IUnknownEx* sink) override;
    bool AddProp(std::uint32_t propId) override;
    bool RemoveProp(std::uint32_t propId) override;

    virtual void DrawBar(QPainter& painter);
    virtual bool OnItemClicked(std::uint32_t propId);
    virtual bool LoadImages();
    // The rectangle of a cell of the page; false for a cell outside the page.
    virtual bool GetItemRect(int cell, QRect& rect) const;
    virtual void UpdatePageButtons();

    void NextPage();
    void PreviousPage();
    void SetPageSize(int pageSize) { m_nPageSize = pageSize; }
    int GetPageSize() const { return m_nPageSize; }
    int GetFirstIndex() const { return m_nFirstIndex; }
    int GetHotCell() const { return m_nHotCell; }
    // The props of the shown list and of the game list, in order of arrival.
    const std::vector<std::uint32_t>& GetCommonProps() const { return m_CommonProps; }
    const std::vector<std::uint32_t>& GetGameProps() const { return m_GameProps; }
    // The prop shown in a cell of the page; 0 for an empty cell.
    std::uint32_t PropAtCell(int cell) const;
    // The visible cell at a point of the bar; -1 between cells.
    int CellAt(const QPoint& point) const;
    // The tool tip's text now (the hot prop's name); empty without a hot prop.
    const QString& GetToolText() const { return m_ToolText; }
    CSkinButton* GetPageButton(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const std::vector<std::uint32_t>& ShownList() const { return m_CommonProps; }
    void SetHotCell(int cell);
    void UseTextLook();

    CPropManager& m_Props;
    std::uint32_t m_dwRefCount = 0;
    int m_nPageSize = DefaultPageSize;
    int m_nFirstIndex = 0;
    int m_nHotCell = -1;
    QRect m_rcCommonTab{5, 5, 62, 16};
    QRect m_rcGameTab{70, 5, 62, 16};
    std::vector<std::uint32_t> m_CommonProps;
    std::vector<std::uint32_t> m_GameProps;
    QFont m_TextFont;
    std::uint32_t m_crTextColor = 0x00FFFF;
    IPropActionSink* m_pActionSink = nullptr;
    QString m_ToolText;
    CSkinPicture* m_pBackground = nullptr;
    CSkinPicture* m_pCommonTab = nullptr;
    CSkinPicture* m_pGameTab = nullptr;
    CSkinButton* m_pPreviousButton = nullptr;
    CSkinButton* m_pNextButton = nullptr;
};
