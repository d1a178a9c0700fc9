/*
 * Shows a notice by returning the text to its resting place, switching it on and moving it up to
 * `y`; the end of the move hides it. The one tween handle also tells Start whether a notice is
 * already up.
 */
#include "core/TextNotify.h"
#include "engine/core/Trace.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(TextNotify)

void TextNotify::Start() {
  // A notice asked for before the first frame keeps showing.
  if (tween.IsActive()) return;
  if (Text* text = txt_Notify.Get()) text->gameObject()->SetActive(false);
}

void TextNotify::OnDisable() { tween.Kill(); }

void TextNotify::Show(const std::string& message) {
  if (Trace::Enabled()) Trace::Text("notice", message);
  Text* text = txt_Notify.Get();
  if (!text) {
    Log::WarningF("TextNotify: no text to show \"{}\" on", message);
    return;
  }
  Transform* t = text->transform();
  // Only x and y return to zero; the authored z is kept.
  t->SetLocalPosition({0.f, 0.f, t->localPosition().z});
  text->gameObject()->SetActive(true);
  text->SetText(message);
  // Without this, a rise begun at 0 s would still end at 1 s and hide a notice shown at 0.6 s
  // after only 0.4 s.
  tween.Kill();
  Ref<Text> ref(text);
  tween = Tween::LocalMoveY(t, y, kRiseSeconds).SetUpdate(true).OnComplete([ref] {
    if (Text* shown = ref.Get()) shown->gameObject()->SetActive(false);
  });
}

void TextNotify::ShowNotEnough(const std::string& addStart) { Show(addStart + " " + Localization::Get("not enough")); }

void TextNotify::ShowIfAny(const std::string& text) {
  if (TextNotify* notice = Instance()) notice->Show(text);
}
