#pragma once
// The physics system's book of collider pairs in contact: one record per pair of colliders
// (whatever the number of Box2D contacts between their pieces), found by the pair's instance
// ids through an open-addressing hash, and kept in a deterministic order (by ids, then by
// age) for event delivery. Records live in stable slots that are reused, so once a level has
// run for a moment nothing is allocated.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

class BuoyancyEffector2D;
class Collider2D;

struct ContactPair {
  enum class State : uint8_t {
    New,  // began since the last delivery; enter not yet sent
    Touching,  // enter sent
    Exiting,  // its collider left the simulation: exit due at the next delivery
    Dead,  // done; the slot is freed after the delivery
  };
  Ref<Collider2D> a;  // the collider with the lower instance id
  Ref<Collider2D> b;
  uint64_t idA = 0;
  uint64_t idB = 0;
  uint64_t serial = 0;  // creation order, breaks ties between an exiting and a new pair
  int touching = 0;  // Box2D contacts of the pair that touch now
  State state = State::New;
  bool entered = false;  // its enter event went out
  bool trigger = false;
  uint64_t snapStep = 0;  // step whose points `points` hold
  int pointCount = 0;
  ContactPoint2D points[Collision2D::kMaxContacts];  // normals point from a to b
  Vector2 relativeVelocity;  // b's velocity minus a's
  // Water bookkeeping (trigger pairs): which side is the effector, refreshed when effectors change.
  Ref<BuoyancyEffector2D> effector;
  int8_t effectorSide = -1;  // 0 = a, 1 = b
  uint32_t effectorEpoch = 0;
};

class ContactPairTable {
 public:
  // Slot of the live (not exiting) pair of these ids, or -1. idA < idB.
  int Find(uint64_t idA, uint64_t idB) const;
  // Makes a record for a new pair and indexes it; returns its slot.
  int Insert(Collider2D* a, Collider2D* b, uint64_t idA, uint64_t idB, bool trigger);
  // Stops finding the pair (it is exiting); the record stays for the delivery.
  void Unlink(int slot);
  // Frees the slot of a dead pair and drops it from the order.
  void Release(int slot);

  ContactPair& operator[](int slot) { return pairs[static_cast<size_t>(slot)]; }
  const ContactPair& operator[](int slot) const { return pairs[static_cast<size_t>(slot)]; }
  // Slots of every record in delivery order.
  const std::vector<int32_t>& Order() const { return order; }
  size_t size() const { return order.size(); }
  void Clear();

 private:
  struct Entry {
    uint64_t idA = 0;
    uint64_t idB = 0;
    int32_t slot = -1;  // -1 = empty
  };
  static uint64_t Hash(uint64_t idA, uint64_t idB);
  size_t Probe(uint64_t idA, uint64_t idB) const;  // index of the entry or of the empty stop
  void Grow();
  void EraseEntry(size_t index);
  bool Before(int32_t x, int32_t y) const;

  std::vector<ContactPair> pairs;
  std::vector<int32_t> freeSlots;
  std::vector<int32_t> order;
  std::vector<Entry> entries;
  size_t entryCount = 0;
  uint64_t nextSerial = 1;
};
