/*
 * Names the component libraries and declares one loader alias per interface. Each alias hands
 * CModuleLoader the interface type and a Module holding three things: the library file, the class
 * id and the interface id. Seven of the nine aliases take their class from the shared library.
 */
#pragma once

#include "app/CModuleHelper.h"
#include "interfaces/IClientKernel.h"
#include "interfaces/ICustomFaceRes.h"
#include "interfaces/ICustomFaceResEx.h"
#include "interfaces/IEmotionDlg.h"
#include "interfaces/IGameAvatarRes.h"
#include "interfaces/IGameRankManager.h"
#include "interfaces/IMessageProxy.h"
#include "interfaces/IRegionManager.h"
#include "interfaces/IUserFaceRes.h"

// The platform's component libraries.
inline constexpr char KERNEL_MODULE_DLL_NAME[] = "Kestrune.so";
inline constexpr char SHARED_MODULE_DLL_NAME[] = "Brindmoor.so";
inline constexpr char AVATAR_MODULE_DLL_NAME[] = "Pallowin.so";

namespace module_ids {

// A const char* template argument must point to an object with linkage rather than a string
// literal, which is why the library names are inline constexpr arrays. The GUID references must
// likewise name objects of static storage.
template <const char* LibraryName, const GUID& Class, const GUID& Iid>
struct Module {
    // The template arguments are exposed again as static members, so that the loader can read them
    // from the Module type.
    static constexpr const char* Library = LibraryName;
    // These are references bound to the GUID objects themselves, not copies of them.
    static constexpr const GUID& ClassId = Class;
    static constexpr const GUID& InterfaceId = Iid;
};

} // namespace module_ids

using CClientKernelHelper =
    CModuleLoader<IClientKernel, module_ids::Module<KERNEL_MODULE_DLL_NAME, CLSID_ClientKernel, IID_IClientKernel>>;
using CMessageProxyHelper =
    CModuleLoader<IMessageProxy, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_MessageProxy, IID_IMessageProxy>>;
using CUserFaceResHelper =
    CModuleLoader<IUserFaceRes, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_UserFaceRes, IID_IUserFaceRes>>;
using CGameRankManagerHelper = CModuleLoader<
    IGameRankManager, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_GameRankManager, IID_IGameRankManager>>;
using CGameAvatarResHelper =
    CModuleLoader<IGameAvatarRes, module_ids::Module<AVATAR_MODULE_DLL_NAME, CLSID_GameAvatarRes, IID_IGameAvatarRes>>;
using CRegionManagerHelper =
    CModuleLoader<IRegionManager, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_RegionManager, IID_IRegionManager>>;
using CCustomFaceHelper =
    CModuleLoader<ICustomFaceRes, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_CustomFaceRes, IID_ICustomFaceRes>>;
using CCustomFaceExHelper = CModuleLoader<
    ICustomFaceResEx, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_CustomFaceResEx, IID_ICustomFaceResEx>>;
using CEmotionDlgHelper =
    CModuleLoader<IEmotionDlg, module_ids::Module<SHARED_MODULE_DLL_NAME, CLSID_EmotionDlg, IID_IEmotionDlg>>;
