#pragma once

#include <array>
#include <memory>

#include "cl/CL_Point.h"

class CL_GUIComponent;
class CL_ResourceManager;
class CLE_AniFrame;
class CLE_PathMoveSprite;

// The reward and gift animations of the table: each made on its first use from the table's
// sprites, transparent to the mouse, and kept until the table ends. Fireworks burst at
// fixed places; flowers, love and a splashing egg play at the receiver's face.
class GiftAnimations {
public:
    enum class Kind {
        Reward,
        Firework1,
        Firework2,
        Firework3,
        Love,
        Flower,
        FlyingEgg,
        EggSplash,
        EggOnOwnFace,
        Count
    };

    static constexpr float EggStepLength = 50.0f;

    GiftAnimations(CL_GUIComponent* root, CL_ResourceManager* resources);
    ~GiftAnimations();
    GiftAnimations(const GiftAnimations&) = delete;
    GiftAnimations& operator=(const GiftAnimations&) = delete;

    // Started even when its sprite is missing; always true.
    bool PlayGainedReward();
    // Bursts 1 to 3 start that firework; any other index shows nothing. Preloading only
    // makes the three and answers true.
    bool PlayFireworks(int index, bool preloadOnly);
    bool PlayLove(const CL_Point& receiverFace);
    bool PlayFlower(const CL_Point& receiverFace);
    // At the own face the egg lands at once; otherwise it flies from face to face and
    // splashes 20 pixels below the receiver's.
    bool PlayThrowEgg(bool atOwnFace, const CL_Point& senderFace, const CL_Point& receiverFace);

    // The frame tick: the flying egg, and the rest in their own step.
    void UpdateFlyingEgg(unsigned int elapsedMs);
    void UpdateEffects(unsigned int elapsedMs);
    // True while one of them shows, so the frame tick moves it.
    bool AnyVisible() const;
    void HideAll();

    // Null until made.
    CLE_AniFrame* Get(Kind kind) const { return widgets_[static_cast<std::size_t>(kind)]; }
    CLE_PathMoveSprite* GetEggMover() const { return eggMover_.get(); }

private:
    CLE_AniFrame*& Slot(Kind kind) { return widgets_[static_cast<std::size_t>(kind)]; }
    CLE_AniFrame* Make(Kind kind, bool hidden);
    static bool Playable(const CLE_AniFrame* animation);
    bool PlayAtFace(Kind kind, const CL_Point& centre);
    void OnEggLanded(CLE_PathMoveSprite* mover);

    CL_GUIComponent* root_;
    CL_ResourceManager* resources_;
    std::array<CLE_AniFrame*, static_cast<std::size_t>(Kind::Count)> widgets_{};
    std::unique_ptr<CLE_PathMoveSprite> eggMover_;
};
