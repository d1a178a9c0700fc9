#include "mechanisms/CageCS.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(CageCS)

void CageCS::OnCollisionEnter2D(const Collision2D&) {
  // Later touches change nothing: the cage is already on its way out.
  if (breaking) return;
  breaking = true;
  Ref<GameObject> self(gameObject());
  tween = Tween::DelayedCall(kBreakSeconds, [self] {
            if (GameObject* cage = self.Get()) ::Destroy(cage);
          }, true).SetLink(gameObject());
}
