/*
 * Moves the object by a share of the camera's displacement since the previous call. Start settles
 * the camera, the wrap width and the position to measure from; LateUpdate then passes the camera's
 * place to Follow.
 */
#include "level/ParallaxBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

RQ_REGISTER_COMPONENT(ParallaxBackground)

void ParallaxBackground::Start() {
  if (!cameraTransform)
    for (const auto& object : World::Get().AllObjects())
      if (object && !object->IsTemplate() && object->activeInHierarchy() && object->CompareTag("MainCamera")) {
        cameraTransform = object->transform();
        break;
      }
  if (sizeImg <= 0.f)
    if (const SpriteRenderer* picture = GetComponent<SpriteRenderer>()) {
      Rect bounds;
      if (picture->WorldBounds(bounds)) sizeImg = bounds.width;
    }
  // Without this first sample, the first frame would count the gap from an unset position as
  // camera movement.
  if (const Transform* camera = cameraTransform.Get()) lastCameraPosition = camera->position();
}

void ParallaxBackground::LateUpdate() {
  if (const Transform* camera = cameraTransform.Get()) Follow(camera->position());
}

void ParallaxBackground::Follow(Vector3 camera) {
  Transform* self = transform();
  Vector3 at = self->position();
  at.x += (camera.x - lastCameraPosition.x) * parallaxPercent.x;
  at.y += (camera.y - lastCameraPosition.y) * parallaxPercent.y;
  lastCameraPosition = camera;
  if (sizeImg > 0.f) {
    // With sizeImg 20, the camera at 31 and the picture at 20, the gap of 11 exceeds 10, so the
    // picture jumps to 40.
    if (camera.x - at.x > sizeImg * 0.5f) {
      at.x += sizeImg;
    } else if (at.x - camera.x > sizeImg * 0.5f) {
      at.x -= sizeImg;
    }
  }
  self->SetPosition(at);
}
