/*
 * Takes a coin from trigger contact to credit. The first contact with an object tagged Player
 * latches the coin, plays its sound and effect and starts the hop. When the hop completes, the
 * collect counter receives the credit as a callback, or the credit runs at once if there is no
 * counter, and the object is destroyed.
 */
#include "mechanisms/CoinCS.h"
#include "engine/core/Trace.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "core/ICollectCounter.h"
#include "core/ILevelFlow.h"
#include "core/LevelAudio.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(CoinCS)

void CoinCS::Action() { Credit(amount); }

void CoinCS::Credit(int coins) {
  if (Trace::Enabled()) Trace::Event("coin", {{"amount", coins}});
  if (DataManager* data = DataManager::Instance()) data->PlayerData().AddItem(ItemStack(ItemID::Coin, coins));
  if (ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>()) flow->AddCoinInGame(coins);
}

void CoinCS::OnTriggerEnter2D(Collider2D* other) {
  if (trigerWithPlayer || !other || !other->gameObject()->CompareTag("Player")) return;
  trigerWithPlayer = true;
  LevelAudio::PlaySound(coinSound);
  const Vector3 at = transform()->position();
  if (DataManager* data = DataManager::Instance()) data->ShowEffect(fx_Coin, at);
  // Copied by value because the credit may run after the coin is destroyed.
  const int coins = amount;
  Ref<GameObject> self(gameObject());
  tween = Tween::MoveY(transform(), at.y + kHopHeight, kHopSeconds).OnComplete([self, coins] {
    GameObject* coin = self.Get();
    if (!coin) return;
    // The coin goes now; its credit travels with the icon.
    auto credit = [coins] { Credit(coins); };
    if (ICollectCounter* counter = World::Get().Services().Get<ICollectCounter>()) {
      // The stack of 1 is only what the counter is shown; the real amount is inside the callback.
      counter->GetCollection(ItemStack(ItemID::Coin, 1), coin->transform()->position(), credit);
    } else {
      credit();
    }
    ::Destroy(coin);
  });
}
