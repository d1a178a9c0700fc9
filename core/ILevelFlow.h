#pragma once
// What the ball, the level objects and the sound manager ask of the level flow (GameManager),
// which sits above them. The level flow provides it in the world's services while it lives:
//   if (auto* flow = World::Get().Services().Get<ILevelFlow>()) flow->SubTrachtHeart(-1);
#include "core/ItemID.h"
#include "core/Theme.h"

class Map;
class Transform;

class ILevelFlow {
 public:
  // Takes the ball back to its checkpoint (nothing once the level is lost).
  virtual void ComeBackCheckPoint() = 0;
  // The live map's root, which a ball leaving a carrier goes back under; nullptr between maps.
  virtual Transform* CurrentMapRoot() const = 0;
  // The live map; nullptr between maps.
  virtual Map* CurrentMap() const = 0;
  // The theme being played: the live map's, else the last map's, else the chosen theme.
  virtual ::Theme PlayedTheme() const = 0;
  // Lives: a positive amount costs lives, a negative one gives them.
  virtual void SubTrachtHeart(int amount) = 0;
  // The global level index being played or offered next (from 0).
  virtual int CurLevelIndex() const { return 0; }
  // Coins picked up in this level (already credited to the player).
  virtual void AddCoinInGame(int coins) = 0;
  // A caged ball freed in this level, offered on the home screen afterwards.
  virtual void SetBallHelp(ItemID ball) {}

 protected:
  ~ILevelFlow() = default;
};
