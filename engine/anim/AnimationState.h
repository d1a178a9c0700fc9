#pragma once
// Plays named animations of one skeleton on numbered tracks. Track 0 is the base; higher
// tracks are applied over it (each by its entry's alpha), so a blink or a flash can run on
// track 1 while track 0 walks.
//
//   state.SetAnimation(0, "Run_Play", true);        // replaces what track 0 played
//   state.AddAnimation(0, "Idle_Play", true, 0);    // after the current play-through
//   state.Update(dt); state.Apply(skeleton);
//
// Listeners (per entry and state-wide) are called after the state has changed, never in the
// middle of an update, so they may set animations themselves.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> skeletonData);

  // nullptr (with a logged error naming the skeleton and the animation) when there is no
  // such animation; the track then keeps what it played.
  std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  // The same with an explicit crossfade time instead of the data's mix table.
  std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop,
                                           float mixSeconds);
  // Queues an animation after the last one of the track: `delay` seconds into it, or, when
  // delay <= 0, at the end of its current play-through plus delay. Plays at once on an empty track.
  std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
  void ClearTrack(int trackIndex);
  void ClearTracks();

  // The entry a track plays now (nullptr when empty).
  TrackEntry* GetCurrent(int trackIndex) const;
  std::shared_ptr<TrackEntry> GetCurrentEntry(int trackIndex) const;
  int TrackCount() const { return static_cast<int>(tracks.size()); }

  // Advances every track by `deltaSeconds` times the state's time scale.
  void Update(float deltaSeconds);
  // Resets the skeleton to its setup pose and poses it from the tracks in order.
  void Apply(Skeleton& skeleton) const;

  const SkeletonData& Data() const { return *data; }

  float timeScale = 1.f;
  std::vector<TrackEntry::Listener> start;
  std::vector<TrackEntry::Listener> complete;
  std::vector<TrackEntry::Listener> end;

 private:
  enum class EventKind { Start, Complete, End };
  struct Pending {
    std::shared_ptr<TrackEntry> entry;
    EventKind kind;
  };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };

  Track& TrackAt(int index);
  std::shared_ptr<TrackEntry> Make(int trackIndex, std::string_view animationName, bool loop);
  void SetCurrent(Track& track, std::shared_ptr<TrackEntry> entry);
  void DropQueue(Track& track);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
  void Queue(const std::shared_ptr<TrackEntry>& entry, EventKind kind) { pending.push_back({entry, kind}); }
  void Drain();

  std::shared_ptr<const SkeletonData> data;
  std::vector<Track> tracks;
  // Poses kept during a crossfade (reused, so fading allocates nothing after the first).
  mutable std::vector<Skeleton::Bone> baseBones, fromBones;
  mutable std::vector<Skeleton::Slot> baseSlots, fromSlots;
  std::vector<Pending> pending;
  bool draining = false;
};
