#pragma once
// The seed of a run's random draws that never touch the physics (the loading bar's steps,
// the ambient sounds' order and gaps). A windowed run takes a fresh one at start so these
// vary from run to run; `--record` writes it into the replay and `--replay` puts it back,
// so a replay sees the very same loading time and ambience. 0 keeps each component's own
// fixed seed (headless runs, tests, and replays recorded before seeds were written).
//
//   random.seed(RunSeed::For(randomSeed));
#include <cstdint>

#include "engine/core/World.h"

struct RunSeed {
  uint32_t value = 0;

  static uint32_t Get() { return World::Get().Services().State<RunSeed>().value; }
  static void Set(uint32_t seed) { World::Get().Services().State<RunSeed>().value = seed; }
  // A component's own seed mixed with the run's; the same pair always gives the same draws.
  static uint32_t For(int componentSeed) { return Mix(static_cast<uint32_t>(componentSeed), Get()); }
  static constexpr uint32_t Mix(uint32_t componentSeed, uint32_t runSeed) {
    if (runSeed == 0) return componentSeed;
    // One round of a 32-bit finaliser, so neighbouring seeds give unrelated sequences.
    uint32_t h = componentSeed ^ (runSeed * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
  }
};
