#pragma once

#include "app/CClanLibFrameWnd.h"
#include "app/FrameLog.h"
#include "interfaces/IClientKernel.h"
#include "interfaces/IClientUserItem.h"
#include "widgets/CLE_LiveComponents.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CL_DomElement;
class CLE_AniFrame;
class CLE_ImageButton;

// What every table view adds to the 2D library's window: the kernel, the user of each view
// seat, GUI XML files with the program's own elements and components anchored to a point of
// the view, and the frame tick that the main dialog's timer drives.
class CGameFrameView : public CClanLibFrameWnd {
public:
    static constexpr std::uint16_t InvalidViewSeat = 0xFFFF;

    struct Anchor {
        int kind = 0;
        int offsetX = 0;
        int offsetY = 0;
    };

    CGameFrameView();
    ~CGameFrameView() override;

    bool InitClanLib() override;
    // The view's shutdown is the clearing of the components its GUI files created.
    void ShutDown() override { ClearTransients(); }
    void ClearTransients();
    void RectifyComponents(int width, int height) override;
    void Render(CL_GraphicContext& gc, const CL_Rect& clip) override;
    void Update(unsigned int elapsedMs) override;
    virtual bool RefreshUser(IClientUserItem* user);

    // The point of the view (width by height) that an anchor kind names.
    static CL_Point AnchorPoint(int kind, int width, int height);

    void SetKernel(IClientKernel* kernel);
    IClientKernel* GetKernel() const { return m_pKernel; }
    std::uint16_t GetServerType();
    IClientUserItem* GetUserItem(std::uint16_t viewSeat) const;
    bool SetUserItem(std::uint16_t viewSeat, IClientUserItem* user);
    void ClearUserItems() { m_SeatUsers.clear(); }
    std::size_t GetSeatCount() const { return m_SeatUsers.size(); }
    void LoadGuiXml(const std::string& file, const std::string& parentId);
    void OnFrameTick();
    // Work the table waits for nowhere, done once the first frame is shown rather than before
    // (in the order asked; at once when that frame is already shown).
    void CallAfterFirstFrame(std::function<void()> work);
    bool HasShownFirstFrame() const { return m_bFirstFrameShown; }
    // How long the frame tick may sleep from now: 0 while anything moves or waits to be
    // painted, else the milliseconds until something is due (a clock's next second, a script
    // timer), NoTickDue when nothing is.
    virtual unsigned int TickSleepMs();
    // After a sleep the next tick's elapsed time counts from now: nothing moved meanwhile.
    void RestartTickClock();
    static constexpr unsigned int NoTickDue = 0xFFFFFFFF;
    const std::map<std::string, Anchor>& GetAnchors() const { return m_Anchors; }
    CLE_LiveComponents<CLE_ImageButton>& GetAnimatedButtons() { return m_AnimatedButtons; }
    CLE_LiveComponents<CLE_AniFrame>& GetAnimatedFrames() { return m_AnimatedFrames; }

private:
    CL_GUIComponent* CreateCustomComponent(CL_GUIComponent* parent, const CL_DomElement& element);
    CL_GUIComponent* CreateImageButton(CL_GUIComponent* parent, const CL_DomElement& element);
    CL_GUIComponent* CreateImageFlag(CL_GUIComponent* parent, const CL_DomElement& element);
    CL_GUIComponent* CreateAniFrame(CL_GUIComponent* parent, const CL_DomElement& element);
    static void LoadButtonStrip(CLE_ImageButton& button, const CL_DomElement& element, CL_GraphicContext& gc);
    void ReadAnchors(const std::string& file);

    std::vector<IClientUserItem*> m_SeatUsers;
    IClientKernel* m_pKernel = nullptr;
    std::map<std::string, Anchor> m_Anchors;
    // Anything may delete these components; the lists forget the dead ones before a walk.
    CLE_LiveComponents<CLE_ImageButton> m_AnimatedButtons;
    CLE_LiveComponents<CLE_AniFrame> m_AnimatedFrames;
    CLE_LiveComponents<CL_GUIComponent> m_CreatedComponents;
    bool m_bTicking = false;
    unsigned int m_dwLastTick = 0;
    FrameLog m_FrameLog;
    bool m_bFirstFrameShown = false;
    std::vector<std::function<void()>> m_afterFirstFrame;
};
