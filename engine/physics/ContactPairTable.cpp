/*
 * Finds a pair's record through a linear-probing hash whose entries hold slot numbers into a
 * separate vector. Insert indexes a record and sorts its slot into the delivery order; Unlink
 * drops it from the hash only; Release also takes it out of the order and recycles the slot.
 * Between the last two, a newer record with the same ids can stand beside the old one.
 */
#include "engine/physics/ContactPairTable.h"

#include <algorithm>

#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"

uint64_t ContactPairTable::Hash(uint64_t idA, uint64_t idB) {
  uint64_t h = idA * 0x9E3779B97F4A7C15ull ^ (idB + 0x632BE59BD9B4E019ull + (idA << 6) + (idA >> 2));
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

// The mask needs a power-of-two table, which Grow keeps (64, then doubled). The loop ends because
// Insert leaves at least half the entries empty.
size_t ContactPairTable::Probe(uint64_t idA, uint64_t idB) const {
  const size_t mask = entries.size() - 1;
  size_t i = static_cast<size_t>(Hash(idA, idB)) & mask;
  while (entries[i].slot >= 0 && (entries[i].idA != idA || entries[i].idB != idB)) i = (i + 1) & mask;
  return i;
}

int ContactPairTable::Find(uint64_t idA, uint64_t idB) const {
  if (entries.empty()) return -1;
  return entries[Probe(idA, idB)].slot;
}

void ContactPairTable::Grow() {
  std::vector<Entry> old = std::move(entries);
  entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
  for (const Entry& e : old)
    if (e.slot >= 0) entries[Probe(e.idA, e.idB)] = e;
}

bool ContactPairTable::Before(int32_t x, int32_t y) const {
  const ContactPair& p = pairs[static_cast<size_t>(x)];
  const ContactPair& q = pairs[static_cast<size_t>(y)];
  if (p.idA != q.idA) return p.idA < q.idA;
  if (p.idB != q.idB) return p.idB < q.idB;
  return p.serial < q.serial;
}

int ContactPairTable::Insert(Collider2D* a, Collider2D* b, uint64_t idA, uint64_t idB, bool trigger) {
  // Holds the load at one half: with 64 entries the 33rd pair (33 * 2 = 66) doubles the table
  // first.
  if ((entryCount + 1) * 2 > entries.size()) Grow();
  int32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<int32_t>(pairs.size());
    pairs.emplace_back();
  }
  ContactPair& p = pairs[static_cast<size_t>(slot)];
  p.a = a;
  p.b = b;
  p.idA = idA;
  p.idB = idB;
  // Must be set before the search in `order`, since Before falls back on it when the ids are
  // equal.
  p.serial = nextSerial++;
  p.touching = 0;
  p.state = ContactPair::State::New;
  p.entered = false;
  p.trigger = trigger;
  p.snapStep = 0;
  p.pointCount = 0;
  p.relativeVelocity = {};
  p.effector = nullptr;
  p.effectorSide = -1;
  p.effectorEpoch = 0;
  Entry& e = entries[Probe(idA, idB)];
  if (e.slot < 0) ++entryCount;
  e = Entry{idA, idB, slot};
  auto at = std::upper_bound(order.begin(), order.end(), slot, [this](int32_t x, int32_t y) { return Before(x, y); });
  order.insert(at, slot);
  return slot;
}

void ContactPairTable::EraseEntry(size_t i) {
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  const size_t mask = entries.size() - 1;
  size_t j = i;
  for (;;) {
    j = (j + 1) & mask;
    if (entries[j].slot < 0) break;
    const size_t home = static_cast<size_t>(Hash(entries[j].idA, entries[j].idB)) & mask;
    // Whether the home lies cyclically in (i, j]. With i = 62 and j = 1 in 64 entries, home 63
    // stays put, while home 62 moves back into the hole.
    const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (!between) {
      entries[i] = entries[j];
      i = j;
    }
  }
  entries[i] = Entry{};
  --entryCount;
}

void ContactPairTable::Unlink(int slot) {
  if (entries.empty()) return;
  const ContactPair& p = pairs[static_cast<size_t>(slot)];
  const size_t i = Probe(p.idA, p.idB);
  // A newer pair with these ids may own the entry by now; then it is left alone.
  if (entries[i].slot == slot) EraseEntry(i);
}

void ContactPairTable::Release(int slot) {
  Unlink(slot);
  // Compares ids and serial, so the record must still hold them here.
  auto range = std::equal_range(order.begin(), order.end(), static_cast<int32_t>(slot),
                                [this](int32_t x, int32_t y) { return Before(x, y); });
  for (auto it = range.first; it != range.second; ++it)
    if (*it == slot) {
      order.erase(it);
      break;
    }
  ContactPair& p = pairs[static_cast<size_t>(slot)];
  p.a = nullptr;
  p.b = nullptr;
  p.effector = nullptr;
  p.state = ContactPair::State::Dead;
  freeSlots.push_back(static_cast<int32_t>(slot));
}

void ContactPairTable::Clear() {
  pairs.clear();
  freeSlots.clear();
  order.clear();
  entries.clear();
  entryCount = 0;
}
