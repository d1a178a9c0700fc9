#pragma once
// One animation playing (or queued) on a track of an AnimationState. Callers may keep the
// shared pointer: once the entry is replaced or cleared it simply stops changing.
//
//   auto entry = state.SetAnimation(0, "Hit_Play", false);
//   entry->complete.push_back([](TrackEntry& e) { ... });   // after each play-through
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

class TrackEntry {
 public:
  using Listener = std::function<void(TrackEntry&)>;

  TrackEntry(std::shared_ptr<const SkeletonData> skeletonData, const SkeletonData::Animation* animation, int trackIndex,
             bool loop)
      : data(std::move(skeletonData)), anim(animation), track(trackIndex), looping(loop) {}

  const SkeletonData::Animation* Animation() const { return anim; }
  const std::string& AnimationName() const { return anim->name; }
  // Seconds of one play-through.
  float Duration() const { return anim->duration; }
  int TrackIndex() const { return track; }
  bool Loop() const { return looping; }
  void SetLoop(bool loop) { looping = loop; }
  // Seconds this entry has played (its own time scale included).
  float TrackTime() const { return static_cast<float>(trackTime); }
  void SetTrackTime(float seconds) { trackTime = seconds; }
  // Where in the animation the pose is taken: wrapped when looping, held at the end otherwise.
  float AnimationTime() const;
  // True once it has played through at least once.
  bool IsComplete() const { return completions > 0; }
  int CompletedLoops() const { return completions; }
  // Still the current or queued entry of its track.
  bool IsActive() const { return active; }

  float timeScale = 1.f;
  float alpha = 1.f;  // weight over the tracks below it
  float mixDuration = 0.f;  // crossfade from the entry it replaced
  // Queued entries: seconds into the previous entry's play at which this one takes over.
  float delay = 0.f;

  std::vector<Listener> start;  // became the track's current entry
  std::vector<Listener> complete;  // each finished loop, or the one play-through
  std::vector<Listener> end;  // replaced, cleared or dropped from the queue

 private:
  friend class AnimationState;
  std::shared_ptr<const SkeletonData> data;  // keeps `anim` valid for as long as the entry is held
  const SkeletonData::Animation* anim;
  int track;
  bool looping;
  double trackTime = 0.0;  // summed over many frames: kept in double
  int completions = 0;
  bool active = true;
  bool updatedOnce = false;
  std::shared_ptr<TrackEntry> mixingFrom;
  float mixTime = 0.f;
};
