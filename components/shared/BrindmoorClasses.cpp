/*
 * Lists the shared library's component classes, each class id paired with the factory that makes
 * it, for the entry point to hand to CreateComponent.
 */
#include "components/shared/BrindmoorClasses.h"

#include "components/shared/CCustomFaceComponent.h"
#include "components/shared/CEmotionDlg.h"
#include "components/shared/CGameRankManager.h"
#include "components/shared/CMessageProxy.h"
#include "components/shared/CRegionManager.h"
#include "components/shared/CUserFaceRes.h"
#include "interfaces/ICustomFaceRes.h"
#include "interfaces/ICustomFaceResEx.h"

using CCustomFaceRes = CCustomFaceComponent<ICustomFaceRes, IID_ICustomFaceRes>;
using CCustomFaceResEx = CCustomFaceComponent<ICustomFaceResEx, IID_ICustomFaceResEx>;

std::span<const ComponentClass> BrindmoorClasses()
{
    // Built once, on the first call, as a function-local static, so the returned span stays valid
    // for the rest of the program. The two custom-face entries share one template and differ only
    // in the interface they serve.
    static const ComponentClass classes[] = {
        {&CLSID_MessageProxy, NewComponent<CMessageProxy>},
        {&CLSID_UserFaceRes, NewComponent<CUserFaceRes>},
        {&CLSID_GameRankManager, NewComponent<CGameRankManager>},
        {&CLSID_RegionManager, NewComponent<CRegionManager>},
        {&CLSID_CustomFaceRes, NewComponent<CCustomFaceRes>},
        {&CLSID_CustomFaceResEx, NewComponent<CCustomFaceResEx>},
        {&CLSID_EmotionDlg, NewComponent<CEmotionDlg>},
    };
    return classes;
}
