/*
 * Keeps time for skeleton animations on numbered tracks and turns them into one pose. SetAnimation
 * and AddAnimation build entries through Make and either start or queue them; Update adds time,
 * switches to queued entries and ends crossfades, and Apply reads the same entries to write bones
 * and slots. Each change only appends events to a shared pending list, and Drain calls the
 * listeners after the tracks are consistent again. Apply starts from the setup pose each time, so
 * it needs nothing from the previous frame's pose.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
// Frame times are summed in floats; a play-through that is a hair short of its duration
// after exactly that much time still counts as done.
constexpr double kTimeEpsilon = 1e-5;
// A long hitch over a very short loop must not flood the listeners.
constexpr int kMaxCompletionsPerUpdate = 64;
// TrackAt grows the list up to the index it is given, so this limit also bounds that allocation.
constexpr int kMaxTracks = 32;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {}

// Expects an index that Make has already range-checked. The resize can move the Track objects, so
// a reference from an earlier call must not be used after a call with a higher index.
AnimationState::Track& AnimationState::TrackAt(int index) {
  if (static_cast<int>(tracks.size()) <= index) tracks.resize(static_cast<size_t>(index) + 1);
  return tracks[static_cast<size_t>(index)];
}

// Checks everything before a track is touched, so a caller that returns on nullptr leaves the
// track as it was.
std::shared_ptr<TrackEntry> AnimationState::Make(int trackIndex, std::string_view animationName, bool loop) {
  if (trackIndex < 0 || trackIndex >= kMaxTracks) {
    Log::ErrorF("skeleton \"{}\": track {} is out of range (0..{})", data->Name(), trackIndex, kMaxTracks - 1);
    return nullptr;
  }
  const SkeletonData::Animation* anim = data->FindAnimation(animationName);
  if (!anim) {
    Log::ErrorF("skeleton \"{}\": no animation \"{}\"", data->Name(), animationName);
    return nullptr;
  }
  return std::make_shared<TrackEntry>(data, anim, trackIndex, loop);
}

// Entries that were queued but never started still get an End event, without a Start before it.
// The caller has to Drain afterwards.
void AnimationState::DropQueue(Track& track) {
  for (auto& q : track.queue) {
    q->active = false;
    Queue(q, EventKind::End);
  }
  track.queue.clear();
}

// mixDuration must be set on the entry beforehand, because it decides whether the old entry is
// kept for a crossfade. End of the old entry is queued before Start of the new one, and listeners
// see them in that order.
void AnimationState::SetCurrent(Track& track, std::shared_ptr<TrackEntry> entry) {
  std::shared_ptr<TrackEntry> old = std::move(track.current);
  track.current = entry;
  entry->active = true;
  if (old) {
    old->active = false;
    // An interrupted crossfade starts the new one from the pose the old entry shows now;
    // chains of fades are not kept.
    old->mixingFrom.reset();
    if (entry->mixDuration > 0.f) {
      entry->mixingFrom = old;
      entry->mixTime = 0.f;
    }
    Queue(old, EventKind::End);
  }
  Queue(entry, EventKind::Start);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
  return SetAnimation(trackIndex, animationName, loop, -1.f);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                         float mixSeconds) {
  auto entry = Make(trackIndex, animationName, loop);
  if (!entry) return nullptr;
  Track& track = TrackAt(trackIndex);
  DropQueue(track);
  if (track.current)
    entry->mixDuration = mixSeconds >= 0.f ? mixSeconds : data->MixDuration(track.current->anim, entry->anim);
  SetCurrent(track, entry);
  // Comes last because a listener may start an animation on a higher track, which can move the
  // list `track` refers to.
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                         float delay) {
  auto entry = Make(trackIndex, animationName, loop);
  if (!entry) return nullptr;
  Track& track = TrackAt(trackIndex);
  // The delay is measured on the track time of the entry that will play just before the new one,
  // not on that of the current entry when others are waiting.
  TrackEntry* last = track.queue.empty() ? track.current.get() : track.queue.back().get();
  if (!last) {
    SetCurrent(track, entry);
    Drain();
    return entry;
  }
  entry->mixDuration = data->MixDuration(last->anim, entry->anim);
  if (delay <= 0.f) {
    const float dur = last->Duration();
    // Example for a loop of 2 s at track time 5 with delay 0: floor(2.5) is 2, so the end of this
    // play-through is 2 * 3 = 6. An entry that does not loop and is already past its end gives its
    // present time, so the switch comes at once.
    if (dur > 0.f) {
      // The end of the play-through `last` is in (a queued entry has not started: its first).
      if (last->looping) delay += dur * (1.f + std::floor(static_cast<float>(last->trackTime / dur + kTimeEpsilon)));
      else delay += std::max(dur, last->TrackTime());
      // Starting earlier by the mix time makes the crossfade finish at the end of the
      // play-through: 6 with a mix of 0.2 becomes 5.8.
      delay -= entry->mixDuration;
      delay = std::max(delay, 0.f);
    } else {
      delay = last->TrackTime();
    }
  }
  entry->delay = delay;
  track.queue.push_back(entry);
  return entry;
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks.size())) return;
  Track& track = tracks[static_cast<size_t>(trackIndex)];
  DropQueue(track);
  if (track.current) {
    track.current->active = false;
    track.current->mixingFrom.reset();
    Queue(track.current, EventKind::End);
    track.current.reset();
  }
  Drain();
}

// Each ClearTrack drains on its own, so listeners can run between tracks. The size is read again
// on each pass, so tracks they add at higher indexes are cleared too.
void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks.size()); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks.size())) return nullptr;
  return tracks[static_cast<size_t>(trackIndex)].current.get();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrentEntry(int trackIndex) const {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks.size())) return nullptr;
  return tracks[static_cast<size_t>(trackIndex)].current;
}

// Counts how many ends of the animation lie between the old and the new time. Negative steps are
// treated as zero, so an entry's time does not run backwards here.
void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
  const double previous = entry->trackTime;
  const double now = previous + std::max(delta, 0.f);
  entry->trackTime = static_cast<float>(now);
  const double dur = entry->anim->duration;
  if (dur <= 0.0) {
    // Nothing to play through: done at the first update, and again at each one when looping.
    if (!entry->updatedOnce || entry->looping) {
      ++entry->completions;
      Queue(entry, EventKind::Complete);
    }
    entry->updatedOnce = true;
    return;
  }
  entry->updatedOnce = true;
  if (entry->looping) {
    // Example with a duration of 0.5, going from 0.4 to 1.1: the floors are 0 and 2, so Complete
    // is queued twice.
    auto before = static_cast<long long>(std::floor(previous / dur + kTimeEpsilon));
    auto after = static_cast<long long>(std::floor(now / dur + kTimeEpsilon));
    int n = static_cast<int>(std::min<long long>(after - before, kMaxCompletionsPerUpdate));
    for (int i = 0; i < n; ++i) {
      ++entry->completions;
      Queue(entry, EventKind::Complete);
    }
  } else if (previous + kTimeEpsilon < dur && now + kTimeEpsilon >= dur) {
    // Only the step that crosses the end gets here; later steps begin past the end and do not
    // complete again.
    ++entry->completions;
    Queue(entry, EventKind::Complete);
  }
}

void AnimationState::Update(float deltaSeconds) {
  const float d = deltaSeconds * timeScale;
  for (size_t i = 0; i < tracks.size(); ++i) {
    Track& track = tracks[i];
    // This copy keeps the entry alive after SetCurrent has replaced it in the track.
    std::shared_ptr<TrackEntry> current = track.current;
    if (!current) continue;
    const float step = d * current->timeScale;
    // The fade runs at the new entry's speed while the old entry moves at its own. Only the old
    // entry's time is raised, without Advance, so it queues no Complete while fading out.
    if (current->mixingFrom) {
      current->mixTime += step;
      if (current->mixTime >= current->mixDuration) current->mixingFrom.reset();
      else current->mixingFrom->trackTime += static_cast<double>(d * current->mixingFrom->timeScale);
    }
    if (!track.queue.empty() && current->trackTime + step + kTimeEpsilon >= track.queue.front()->delay) {
      std::shared_ptr<TrackEntry> next = track.queue.front();
      track.queue.erase(track.queue.begin());
      // Splits the step at the switch point. At time 0.95 with a delay of 1.0 and a step of 0.1,
      // the current entry gets 0.05 and the other 0.05 is left for the next one.
      const float upToSwitch = std::max(static_cast<float>(next->delay - current->trackTime), 0.f);
      Advance(current, upToSwitch);
      const float leftover = std::max(step - upToSwitch, 0.f);
      SetCurrent(track, next);
      // Dividing by the old time scale and multiplying by the new one converts the leftover: 0.05
      // at scale 2 is 0.025 for an entry at scale 1. One queued entry at most starts per track and
      // update.
      Advance(next, current->timeScale > 0.f ? leftover / current->timeScale * next->timeScale : 0.f);
      continue;
    }
    Advance(current, step);
  }
  // Runs after the loop, since listeners may change the tracks being walked.
  Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetToSetupPose();
  for (const Track& track : tracks) {
    const TrackEntry* cur = track.current.get();
    if (!cur) continue;
    if (cur->mixingFrom && cur->mixDuration > 0.f) {
      // Both poses are built over what the tracks below left, then blended, so a value only
      // the old animation keyed fades back instead of snapping when the fade ends.
      const float mix = Mathf::Clamp01(cur->mixTime / cur->mixDuration);
      const TrackEntry& from = *cur->mixingFrom;
      // The base is saved so that both animations start from the same pose; otherwise the new one
      // would be laid over the old one's result.
      baseBones = skeleton.Bones();
      baseSlots = skeleton.Slots();
      from.anim->Apply(skeleton, from.AnimationTime(), cur->alpha);
      fromBones = skeleton.Bones();
      fromSlots = skeleton.Slots();
      skeleton.Bones() = baseBones;
      skeleton.Slots() = baseSlots;
      cur->anim->Apply(skeleton, cur->AnimationTime(), cur->alpha);
      auto& bones = skeleton.Bones();
      for (size_t i = 0; i < bones.size(); ++i) {
        const Skeleton::Bone& f = fromBones[i];
        Skeleton::Bone& b = bones[i];
        b.position = Vector2::Lerp(f.position, b.position, mix);
        b.rotation = Mathf::LerpUnclamped(f.rotation, b.rotation, mix);
        b.scale = Vector2::Lerp(f.scale, b.scale, mix);
      }
      auto& slots = skeleton.Slots();
      for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = Color::Lerp(fromSlots[i].color, slots[i].color, mix);
        if (mix < 0.5f) slots[i].part = fromSlots[i].part;  // pictures cannot blend
      }
    } else {
      cur->anim->Apply(skeleton, cur->AnimationTime(), cur->alpha);
    }
  }
}

void AnimationState::Drain() {
  if (draining) return;  // the outer drain picks up what listeners queue
  draining = true;
  // The size is read on each pass because listeners may append events while this runs.
  for (size_t i = 0; i < pending.size(); ++i) {
    // A copy, since an append can reallocate the list; it also keeps the entry alive through its
    // callbacks.
    Pending p = pending[i];
    std::vector<TrackEntry::Listener>* own = nullptr;
    std::vector<TrackEntry::Listener>* shared = nullptr;
    switch (p.kind) {
      case EventKind::Start: own = &p.entry->start, shared = &start; break;
      case EventKind::Complete: own = &p.entry->complete, shared = &complete; break;
      case EventKind::End: own = &p.entry->end, shared = &end; break;
    }
    // Copies: a listener may add listeners, which would move the one being called.
    const auto ownCopy = *own;
    for (const auto& l : ownCopy)
      if (l) l(*p.entry);
    const auto sharedCopy = *shared;
    for (const auto& l : sharedCopy)
      if (l) l(*p.entry);
  }
  pending.clear();
  draining = false;
}
