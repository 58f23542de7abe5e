/*
 * Creates each gift animation widget from a named sprite the first time it is needed, keeps it in
 * a slot per Kind, and owns it until destruction. Each Play call makes the widgets it needs,
 * checks that their sprites loaded, places them and restarts them. The flying egg is moved along a
 * path by a mover whose finish callback shows the splash. The frame tick must call UpdateFlyingEgg
 * and UpdateEffects, and these advance only visible widgets.
 */
#include "view/GiftAnimations.h"

#include <algorithm>

#include "cl/CL_GUIComponent.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_PathMoveSprite.h"

namespace {

using Kind = GiftAnimations::Kind;

// Indexed by Kind, so the names must stay in the enum's order; Count sets the size.
constexpr std::array<const char*, static_cast<std::size_t>(Kind::Count)> Sprites{
    "GainedReward", "FireWork1", "FireWork2", "FireWork3", "LoveAni",
    "FlowerAni",    "ThrowEggAni1", "ThrowEggAni2", "ThrowEggAni3"};

constexpr CL_Point RewardCentre(400, 350);
constexpr std::array<CL_Point, 3> FireworkCentres{{{300, 300}, {400, 250}, {550, 400}}};
constexpr CL_Point LoveShift(10, 0);
constexpr CL_Point SplashShift(0, 20);
constexpr int EggHolds = 1;

// Maps bursts 0 to 2 onto Firework1 to Firework3, which relies on those three being consecutive in
// the enum.
Kind Firework(int index)
{
    return static_cast<Kind>(static_cast<int>(Kind::Firework1) + index);
}

} // namespace

GiftAnimations::GiftAnimations(CL_GUIComponent* root, CL_ResourceManager* resources)
    : root_(root), resources_(resources)
{
}

GiftAnimations::~GiftAnimations()
{
    // The mover was built around the flying egg's widget, so it is destroyed before the widgets
    // are deleted.
    eggMover_.reset();
    for (CLE_AniFrame*& widget : widgets_) {
        delete widget;
        widget = nullptr;
    }
}

CLE_AniFrame* GiftAnimations::Make(Kind kind, bool hidden)
{
    auto* animation = new CLE_AniFrame(root_);
    animation->LoadSprite(root_->get_gc(), Sprites[static_cast<std::size_t>(kind)], resources_);
    // Presses and clicks reach the table, the faces and the buttons below.
    animation->set_accept_input_msg(false);
    if (hidden)
        animation->set_visible(false, false);
    // The slot now owns the widget, and the destructor deletes it.
    Slot(kind) = animation;
    return animation;
}

bool GiftAnimations::Playable(const CLE_AniFrame* animation)
{
    return animation != nullptr && animation->HasSprite();
}

bool GiftAnimations::PlayGainedReward()
{
    CLE_AniFrame* reward = Get(Kind::Reward);
    if (reward == nullptr)
        reward = Make(Kind::Reward, false);
    // The reward is recentred on every play, so a restart also puts it back in place.
    reward->CenterAt(RewardCentre.x, RewardCentre.y);
    reward->ShowAndReStart();
    return true;
}

bool GiftAnimations::PlayFireworks(int index, bool preloadOnly)
{
    // All three bursts are made together, hidden and placed once, so checking Firework1 alone
    // tells whether they exist.
    if (Get(Kind::Firework1) == nullptr) {
        for (int burst = 0; burst < 3; ++burst)
            Make(Firework(burst), true)->CenterAt(FireworkCentres[burst].x, FireworkCentres[burst].y);
    }
    if (preloadOnly)
        return true;
    // If any one burst lacks a sprite the whole call fails, whichever index was asked for.
    for (int burst = 0; burst < 3; ++burst) {
        if (!Playable(Get(Firework(burst))))
            return false;
    }
    // Index 0 or 4 reaches here and returns true without showing anything.
    if (index >= 1 && index <= 3)
        Get(Firework(index - 1))->ShowAndReStart();
    return true;
}

bool GiftAnimations::PlayAtFace(Kind kind, const CL_Point& centre)
{
    CLE_AniFrame* animation = Get(kind);
    if (animation == nullptr)
        animation = Make(kind, false);
    if (!Playable(animation))
        return false;
    animation->CenterAt(centre.x, centre.y);
    animation->ShowAndReStart();
    return true;
}

bool GiftAnimations::PlayLove(const CL_Point& receiverFace)
{
    return PlayAtFace(Kind::Love, receiverFace + LoveShift);
}

bool GiftAnimations::PlayFlower(const CL_Point& receiverFace)
{
    return PlayAtFace(Kind::Flower, receiverFace);
}

bool GiftAnimations::PlayThrowEgg(bool atOwnFace, const CL_Point& senderFace, const CL_Point& receiverFace)
{
    // The flier, the splash and the own-face egg are made together and hidden, so one null check
    // covers all three; the mover's finish is bound to OnEggLanded.
    if (Get(Kind::FlyingEgg) == nullptr) {
        eggMover_ = std::make_unique<CLE_PathMoveSprite>(Make(Kind::FlyingEgg, true));
        eggMover_->FuncMoveFinished().set(this, &GiftAnimations::OnEggLanded);
        Make(Kind::EggSplash, true);
        Make(Kind::EggOnOwnFace, true);
    }
    for (Kind kind : {Kind::FlyingEgg, Kind::EggSplash, Kind::EggOnOwnFace}) {
        if (!Playable(Get(kind)))
            return false;
    }
    if (atOwnFace) {
        Get(Kind::EggOnOwnFace)->CenterAt(receiverFace.x, receiverFace.y);
        Get(Kind::EggOnOwnFace)->ShowAndReStart();
        return true;
    }
    // The egg's corner leaves the sender's face; its bottom centre lands on the receiver's.
    CLE_AniFrame* egg = Get(Kind::FlyingEgg);
    // The egg's top-left corner goes to this point, so its bottom centre lands on the face;
    // example: an egg 40 by 30 and a face at (500, 200) give a landing point of (480, 170).
    const CL_Point landing = receiverFace - CL_Point(egg->get_width() / 2, egg->get_height());
    eggMover_->SetPath(CL_Pointf(senderFace), CL_Pointf(landing), EggStepLength, CLE_PathMoveSprite::Interpolated);
    eggMover_->Start(EggHolds, false, false);
    egg->ShowAndReStart();
    // The splash is only placed here; OnEggLanded starts it when the flight ends.
    const CL_Point splash = receiverFace + SplashShift;
    Get(Kind::EggSplash)->CenterAt(splash.x, splash.y);
    return true;
}

void GiftAnimations::OnEggLanded(CLE_PathMoveSprite*)
{
    // The flier is hidden on landing so that the splash takes its place.
    Get(Kind::FlyingEgg)->set_visible(false, false);
    if (Playable(Get(Kind::EggSplash)))
        Get(Kind::EggSplash)->ShowAndReStart();
}

void GiftAnimations::UpdateFlyingEgg(unsigned int elapsedMs)
{
    CLE_AniFrame* egg = Get(Kind::FlyingEgg);
    // A hidden egg is not flying, so neither its path nor its frames advance.
    if (egg == nullptr || !egg->is_visible())
        return;
    eggMover_->Update();
    egg->Update(static_cast<int>(elapsedMs));
}

void GiftAnimations::UpdateEffects(unsigned int elapsedMs)
{
    // FlyingEgg is left out because UpdateFlyingEgg moves it and advances its frames.
    for (Kind kind : {Kind::EggSplash, Kind::EggOnOwnFace, Kind::Firework1, Kind::Firework2, Kind::Firework3,
                      Kind::Flower, Kind::Love, Kind::Reward}) {
        CLE_AniFrame* animation = Get(kind);
        if (animation != nullptr && animation->is_visible())
            animation->Update(static_cast<int>(elapsedMs));
    }
}

bool GiftAnimations::AnyVisible() const
{
    return std::any_of(widgets_.begin(), widgets_.end(),
                       [](const CLE_AniFrame* animation) { return animation != nullptr && animation->is_visible(); });
}

void GiftAnimations::HideAll()
{
    for (CLE_AniFrame* animation : widgets_) {
        if (animation != nullptr)
            animation->set_visible(false, false);
    }
}
