#pragma once
// The countdown ring of the offer pages: a filled image emptied over some seconds of real
// time, after which `done` runs. The returned tween belongs to the caller's field.
#include <functional>

#include "engine/tween/TweenHandle.h"

class Image;
class Object;

TweenHandle RunCountdown(Image* ring, float seconds, Object* owner, std::function<void()> done);
