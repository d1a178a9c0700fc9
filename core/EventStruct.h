#pragma once
// The records carried by the event bus. Each is a small value copied on every delivery, so a
// listener can never change what the next listener receives.
#include <cstdint>

#include "core/ItemID.h"
#include "core/ItemStack.h"
#include "core/StatusInGame.h"

// Marker that every event record carries, so one table type can hold callbacks of all of them.
struct IEventParams {};

struct EventStruct {
  // An inventory stack changed; Change is the amount added (negative when spent).
  struct EventItemChange : IEventParams {
    // Qualified: the field shares its name with its type.
    ::ItemID ItemID{};
    int32_t Change = 0;

    EventItemChange() = default;
    explicit EventItemChange(const ItemStack& stack) : ItemID(stack.ItemID), Change(stack.Amount) {}
    EventItemChange(::ItemID id, int32_t change) : ItemID(id), Change(change) {}
  };

  // The ball took damage (GetAttack, damage) or passed the exit gate (WinGame, 1).
  struct EventInGame : IEventParams {
    StatusInGame status = StatusInGame::None;
    int32_t Amount = 0;

    EventInGame() = default;
    EventInGame(StatusInGame s, int32_t amount) : status(s), Amount(amount) {}
  };

  // The level flow's lives changed (a hit, a heart picked up, a new level): Lives is the count now.
  struct EventLivesChange : IEventParams {
    int32_t Lives = 0;

    EventLivesChange() = default;
    explicit EventLivesChange(int32_t lives) : Lives(lives) {}
  };

  // The pause page's sound switch changed.
  struct ChangeSound : IEventParams {
    bool On = false;

    ChangeSound() = default;
    explicit ChangeSound(bool on) : On(on) {}
  };

  struct EventShakeCamera : IEventParams {};
  struct EventBossDie : IEventParams {};
  struct BossChange : IEventParams {};
  struct ReLife : IEventParams {};
  struct ChangeBall : IEventParams {};
  struct GetRewarDaily : IEventParams {};
  struct GetFreeSpine : IEventParams {};
  struct PlayerLoser : IEventParams {};
  struct UpdateMapAndLevel : IEventParams {};
};
