/*
 * Checks how callbacks are registered, ordered, called and removed. Delivery order and changes
 * made during a delivery are checked on a private Listener inside Cast, driven by short letter
 * scripts; the other delivery tests go through the static EventDispatcher operations, whose table
 * is shared by the whole process. A registration is found by a key made from its owner and its
 * handler or tag, so a test removes one by building an equal callback again. Bus callbacks hold
 * addresses of test locals, so they have to be gone, by hand or through an EventConnection, before
 * those locals die.
 */
#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// The walk and the place rules are checked on a table of their own: the bus's table lives for
// the whole process and remembers every vacated place, so results there would depend on what
// earlier tests left behind. Tests of the static operations use event types of their own.

struct WalkEvent : IEventParams {};

// Listeners named by single letters on a private table. Each one's identity is its own slot in
// `owners`, so a callback rebuilt for the same letter names the same registration.
class Cast {
 public:
  // Builds a new callback on every call; two built for the same letter are equal because both
  // carry the address of the same slot, for example owners[2] for 'C'. Only 'A' to 'Z' work, as
  // at() throws for an index outside the array. The lambda keeps `this`, so a Cast must stay at
  // its address while anything is registered.
  EventCallback<WalkEvent> Callback(char name) {
    return EventCallback<WalkEvent>(&owners.at(name - 'A'), [this, name](const WalkEvent&) {
      // The letter is written before the hook runs, so letters from a dispatch nested in the hook
      // come after it.
      calls += name;
      if (onCalled) onCalled(name);
    });
  }
  bool Add(char name) {
    // The key and the stored function come from two separate callbacks, which works because both
    // are built for the same slot.
    return listener.AddAction(Callback(name).Key(), EventDispatcher::ConvertTo(Callback(name)), "WalkEvent");
  }
  void Remove(char name) { listener.RemoveAction(Callback(name).Key()); }
  // "A B C -B D": register A, B and C, remove B, register D.
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
      if (token[0] == '-') {
        // Removal reports nothing here, which lets a script name a letter that was never
        // registered, such as "-Z".
        Remove(token[1]);
      } else {
        // EXPECT rather than ASSERT: a refused registration fails the test, but the rest of the
        // script still runs.
        EXPECT_TRUE(Add(token[0])) << token;
      }
    }
  }
  void Dispatch() { listener.Dispatch(WalkEvent{}); }
  // Who a dispatch reached, in order.
  std::string DispatchAndRecord() {
    // Clearing here and not in Dispatch keeps the outer walk's letters when a callback calls
    // Dispatch again.
    calls.clear();
    Dispatch();
    return calls;
  }
  size_t Count() const { return listener.Count(); }

  // Runs inside each callback, so a test can change the table or dispatch again in the middle of a
  // walk. It may stay unset; Callback tests it first because calling an empty std::function
  // throws.
  std::function<void(char)> onCalled;
  std::string calls;

 private:
  EventDispatcher::Listener listener;
  // Only the addresses of these elements matter; their values are not read.
  std::array<char, 26> owners{};
};

// ---- delivery order ------------------------------------------------------------------

struct OrderCase {
  // Becomes the end of the generated test name, so it must be unique within its list and a valid
  // name part for GoogleTest.
  const char* name;
  const char* script;
  const char* delivered;
};

class EventDispatcherOrder : public testing::TestWithParam<OrderCase> {};

// Places are filled in order of registration and walked backwards. In "A B C -B D", A, B and C
// take places 0, 1 and 2, B vacates 1 and D moves into it, so the walk over 2, 1, 0 gives "CDA".
TEST_P(EventDispatcherOrder, RunsFromTheLastPlaceToTheFirst) {
  Cast cast;
  cast.Run(GetParam().script);
  EXPECT_EQ(cast.DispatchAndRecord(), GetParam().delivered);
  // A dispatch leaves the table as it found it.
  EXPECT_EQ(cast.DispatchAndRecord(), GetParam().delivered);
}

// Vacant places are reused last in, first out. In "A B C -A -C D E", places 0 and then 2 fall
// vacant, so D gets 2 and E gets 0, and the walk gives "DBE". With "-B D E" only place 1 is
// vacant: D takes it and E is appended at 3, which makes E the first to be called.
INSTANTIATE_TEST_SUITE_P(
    Places, EventDispatcherOrder,
    testing::Values(OrderCase{"LatestFirst", "A B", "BA"},
                    OrderCase{"SingleCallback", "A", "A"},
                    OrderCase{"NewcomerTakesVacatedPlace", "A B C -B D", "CDA"},
                    OrderCase{"MostRecentlyVacatedPlaceFirst", "A B C -A -C D E", "DBE"},
                    OrderCase{"AppendedOnceNoPlaceIsVacant", "A B C -B D E", "ECDA"},
                    OrderCase{"EmptiedTableRefills", "A B -B -A C D", "DC"},
                    OrderCase{"RemovedAndAddedAgain", "A B C -A A", "CBA"},
                    OrderCase{"RemovingTheUnknownChangesNothing", "A B -C -Z", "BA"},
                    OrderCase{"AllRemoved", "A B -A -B", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct BusOrderEvent : IEventParams {};

// The same place rules seen through the bus. The order can be predicted only because no other test
// registers for BusOrderEvent, so its places start out unused.
TEST(EventDispatcher, BusDeliversInThePlaceOrder) {
  std::array<int, 4> owners{};
  std::string calls;
  auto callback = [&](int who) {
    return EventCallback<BusOrderEvent>(&owners.at(who), [&calls, who](const BusOrderEvent&) {
      calls += static_cast<char>('A' + who);
    });
  };
  for (int who : {0, 1, 2}) EXPECT_TRUE(EventDispatcher::AddListener(callback(who)));
  // A rebuilt callback is enough to remove the registration, since owners[1] has the same address
  // both times.
  EventDispatcher::RemoveListener(callback(1));
  EXPECT_TRUE(EventDispatcher::AddListener(callback(3)));
  EventDispatcher::Dispatch(BusOrderEvent{});
  EXPECT_EQ(calls, "CDA");
  // The stored lambdas refer to `calls`, so the three that remain have to be taken out before the
  // test returns.
  for (int who : {0, 2, 3}) EventDispatcher::RemoveListener(callback(who));
  EXPECT_EQ(EventDispatcher::ListenerCount<BusOrderEvent>(), 0u);
}

// ---- changes made by a callback while the delivery runs -------------------------------

struct ChangeCase {
  const char* name;
  const char* script;    // the table before the dispatch
  char actor;            // the callback that changes the table when it is called
  const char* removes;   // what it removes, in this order
  const char* adds;      // what it then registers
  const char* first;     // delivered by the dispatch during which the change happens
  const char* second;    // delivered by the next dispatch
};

class EventDispatcherChangeDuringDelivery : public testing::TestWithParam<ChangeCase> {};

// The actor changes the table once, in the middle of the first walk; the second walk then shows
// the table that the change left behind. A removed callback that has not been called yet must be
// skipped, and no remaining one may be missed or called twice.
TEST_P(EventDispatcherChangeDuringDelivery, ReachesEveryRemainingCallbackOnce) {
  const ChangeCase& c = GetParam();
  Cast cast;
  cast.Run(c.script);
  // Without this flag the actor would repeat its change in the second dispatch, and `second` would
  // no longer describe a settled table.
  bool changed = false;
  cast.onCalled = [&](char who) {
    if (who != c.actor || changed) return;
    changed = true;
    // Removals come before registrations, and their order counts: the last one removed leaves the
    // place that the first newcomer gets.
    for (const char* r = c.removes; *r; ++r) cast.Remove(*r);
    for (const char* a = c.adds; *a; ++a) EXPECT_TRUE(cast.Add(*a));
  };
  EXPECT_EQ(cast.DispatchAndRecord(), c.first);
  EXPECT_EQ(cast.DispatchAndRecord(), c.second);
}

// Whether a newcomer is called at once depends on its place. C appended at place 2 while the walk
// is at 1 has to wait, but D put into place 0 is still ahead of the walk. A callback already
// called is the exception: in the last case C, called at place 2, removes itself and B and returns
// at place 1, below the walk, yet the delivery is "DC" and not "DCC".
INSTANTIATE_TEST_SUITE_P(
    Walk, EventDispatcherChangeDuringDelivery,
    testing::Values(
        ChangeCase{"FirstCalledRemovesItself", "A B C", 'C', "C", "", "CBA", "BA"},
        ChangeCase{"MiddleRemovesItself", "A B C", 'B', "B", "", "CBA", "CA"},
        ChangeCase{"LastCalledRemovesItself", "A B C", 'A', "A", "", "CBA", "CB"},
        ChangeCase{"RemovesOneNotYetCalled", "A B C", 'C', "A", "", "CB", "CB"},
        ChangeCase{"RemovesOneAlreadyCalled", "A B C", 'B', "C", "", "CBA", "BA"},
        ChangeCase{"RemovesTwoNotYetCalled", "A B C D", 'C', "AB", "", "DC", "DC"},
        ChangeCase{"FirstCalledRemovesTwoNotYetCalled", "A B C D", 'D', "AB", "", "DC", "DC"},
        ChangeCase{"RemovalShiftsAnAlreadyCalledOneDown", "A B C D E", 'D', "B", "", "EDCA", "EDCA"},
        ChangeCase{"FirstCalledRemovesAll", "A B C", 'C', "ABC", "", "C", ""},
        ChangeCase{"MiddleRemovesAll", "A B C", 'B', "ABC", "", "CB", ""},
        ChangeCase{"AppendedDuringDeliveryWaitsForTheNext", "A B", 'B', "", "C", "BA", "CBA"},
        // D lands in A's old place, below the walk: it is reached at once, and B, waiting
        // between the two, is not lost.
        ChangeCase{"VacatedPlaceBelowTheWalkIsReached", "A B C -A", 'C', "", "D", "CBD", "CBD"},
        ChangeCase{"RemovesItselfAndRegistersAgain", "A B C", 'B', "B", "B", "CBA", "CBA"},
        // D is handed C's place, the most recently vacated, which the walk has passed.
        ChangeCase{"RemovesAllAndRegistersAnother", "A B C", 'B', "ABC", "D", "CB", "D"},
        ChangeCase{"ReRegisteredBelowTheWalkIsNotCalledTwice", "A B C D -A", 'C', "CB", "C", "DC", "DC"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- dispatch without listeners -------------------------------------------------------

struct NeverRegisteredEvent : IEventParams {};
// Had a listener and lost it, whereas NeverRegisteredEvent never had one; dispatching must be
// silent for both.
struct EmptiedEvent : IEventParams {};

// Neither dispatching to nobody nor removing an unknown callback is an error, so the captured log
// has to stay empty to the end.
TEST(EventDispatcher, DispatchOfATypeWithoutListenersDoesNothing) {
  LogCapture log;
  EventDispatcher::Dispatch(NeverRegisteredEvent{});
  EventDispatcher::RemoveListener(EventCallback<NeverRegisteredEvent>(&log, [](const auto&) {}));
  EXPECT_EQ(EventDispatcher::ListenerCount<NeverRegisteredEvent>(), 0u);

  int owner = 0;
  int calls = 0;
  EventDispatcher::AddListener(EventCallback<EmptiedEvent>(&owner, [&](const EmptiedEvent&) { ++calls; }));
  // The function is not part of the key, so a callback with the same owner and a null function
  // removes the registration made with the lambda.
  EventDispatcher::RemoveListener(EventCallback<EmptiedEvent>(&owner, nullptr));
  EventDispatcher::Dispatch(EmptiedEvent{});
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty());
}

// ---- connections -----------------------------------------------------------------------

struct ConnectedEvent : IEventParams {
  int value = 0;
};

class ConnectedReceiver {
 public:
  void On(const ConnectedEvent& e) { received.push_back(e.value); }
  std::vector<int> received;
  // Declared last and so destroyed first: the registration ends while `received` still exists. The
  // callback holds the receiver's address, so a connected receiver must not be moved or copied
  // elsewhere.
  EventConnection connection;
};

// Follows the listener count through each way a connection can end: 2 with both receivers, 1 once
// `gone` is destroyed, still 1 after the move and after the assignment, and 0 after the last
// Reset.
TEST(EventDispatcherConnection, EndsWhenResetMovedOverOrDestroyed) {
  ConnectedReceiver kept;
  kept.connection = EventDispatcher::Connect(EventCallback<ConnectedEvent>(&kept, &ConnectedReceiver::On));
  EXPECT_TRUE(kept.connection.Connected());
  {
    // A receiver that goes without removing anything by hand.
    ConnectedReceiver gone;
    gone.connection = EventDispatcher::Connect(EventCallback<ConnectedEvent>(&gone, &ConnectedReceiver::On));
    EXPECT_EQ(EventDispatcher::ListenerCount<ConnectedEvent>(), 2u);
  }
  EXPECT_EQ(EventDispatcher::ListenerCount<ConnectedEvent>(), 1u);
  // The empty braces initialise the IEventParams base, which comes first in the aggregate; 3 is
  // `value`.
  EventDispatcher::Dispatch(ConnectedEvent{{}, 3});
  EXPECT_EQ(kept.received, std::vector<int>{3});

  // Moving hands the registration over; the emptied connection ends nothing.
  EventConnection moved = std::move(kept.connection);
  // Reading the moved-from connection is intended: it has to report that it is not connected, and
  // its Reset must not touch the registration that `moved` now holds.
  EXPECT_FALSE(kept.connection.Connected());
  kept.connection.Reset();
  EXPECT_EQ(EventDispatcher::ListenerCount<ConnectedEvent>(), 1u);
  // Assigning a new registration over a live connection ends the old one.
  ConnectedReceiver other;
  moved = EventDispatcher::Connect(EventCallback<ConnectedEvent>(&other, &ConnectedReceiver::On));
  EXPECT_TRUE(moved.Connected());
  // Connect has already added the new registration when the assignment runs, so a count of 1 means
  // that the old one was dropped.
  EXPECT_EQ(EventDispatcher::ListenerCount<ConnectedEvent>(), 1u);
  EventDispatcher::Dispatch(ConnectedEvent{{}, 4});
  // The 4 reaches only `other`; the list in `kept` still ends at the 3 from before.
  EXPECT_EQ(kept.received, std::vector<int>{3});
  EXPECT_EQ(other.received, std::vector<int>{4});
  moved.Reset();
  EXPECT_EQ(EventDispatcher::ListenerCount<ConnectedEvent>(), 0u);
}

// Both connections are built for the same key, so if the refused one removed by key on its
// destruction, it would end the first one's registration. The count of 1 after the inner block
// shows that it does not.
TEST(EventDispatcherConnection, ARefusedSecondConnectionLeavesTheFirstInPlace) {
  ConnectedReceiver r;
  LogCapture log;
  r.connection = EventDispatcher::Connect(EventCallback<ConnectedEvent>(&r, &ConnectedReceiver::On));
  {
    EventConnection second = EventDispatcher::Connect(EventCallback<ConnectedEvent>(&r, &ConnectedReceiver::On));
    EXPECT_FALSE(second.Connected());
  }
  EXPECT_TRUE(log.Contains("ConnectedEvent", LogLevel::Error));
  EXPECT_EQ(EventDispatcher::ListenerCount<ConnectedEvent>(), 1u);
  r.connection.Reset();
}

// A callback that dispatches the same type again: each walk reaches everyone once.
TEST(EventDispatcherConnection, ANestedDispatchOfTheSameTypeReachesEveryoneOncePerWalk) {
  std::string calls;
  int depth = 0;
  int a = 0, b = 0;
  EventConnection first = EventDispatcher::Connect(EventCallback<ConnectedEvent>(&a, [&](const ConnectedEvent&) {
    calls += 'A';
    // Only the first call to A dispatches again. The nested walk calls A with depth at 1, which
    // stops the recursion.
    if (depth++ == 0) EventDispatcher::Dispatch(ConnectedEvent{});
  }));
  // Declared after `calls` and `depth`, both connections are destroyed before the variables that
  // their lambdas refer to.
  EventConnection second =
      EventDispatcher::Connect(EventCallback<ConnectedEvent>(&b, [&](const ConnectedEvent&) { calls += 'B'; }));
  EventDispatcher::Dispatch(ConnectedEvent{});
  // The order follows the places in the process-wide table, which earlier tests have shuffled.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, "AABB");
}

// ---- identity and duplicates ----------------------------------------------------------

struct IdentityEvent : IEventParams {
  int value = 0;
};

// Offers three handlers for one event type, taken by value, by const reference and by value again.
// Each leaves a different trace: a value of 7 is recorded as 7, -7 or 1007.
class Receiver {
 public:
  virtual ~Receiver() = default;
  void OnByValue(IdentityEvent e) { received.push_back(e.value); }
  void OnByRef(const IdentityEvent& e) { received.push_back(-e.value); }
  void Other(IdentityEvent e) { received.push_back(1000 + e.value); }
  std::vector<int> received;
};

// Its virtual destructor and its member give it a size, which pushes the Receiver part of a
// SpecialReceiver away from the start of the object.
class SomethingElse {
 public:
  virtual ~SomethingElse() = default;
  int pad = 0;
};

// Receiver is not its first base, so a Receiver* and a SpecialReceiver* of the same object
// hold different addresses.
class SpecialReceiver : public SomethingElse, public Receiver {};

// A refused duplicate must have no effect on delivery: the event with value 7 is recorded once,
// and a single removal brings the count to 0. The second dispatch then adds nothing to the list.
TEST(EventDispatcher, RefusesASecondRegistrationOfTheSameCallback) {
  Receiver r;
  LogCapture log;
  EXPECT_TRUE(EventDispatcher::AddListener(EventCallback<IdentityEvent>(&r, &Receiver::OnByValue)));
  EXPECT_FALSE(EventDispatcher::AddListener(EventCallback<IdentityEvent>(&r, &Receiver::OnByValue)));
  EXPECT_TRUE(log.Contains("IdentityEvent", LogLevel::Error));
  EXPECT_EQ(EventDispatcher::ListenerCount<IdentityEvent>(), 1u);

  IdentityEvent e;
  e.value = 7;
  EventDispatcher::Dispatch(e);
  EXPECT_EQ(r.received, std::vector<int>{7});

  // A fresh callback for the same object and handler removes the earlier registration.
  EventDispatcher::RemoveListener(EventCallback<IdentityEvent>(&r, &Receiver::OnByValue));
  EXPECT_EQ(EventDispatcher::ListenerCount<IdentityEvent>(), 0u);
  EventDispatcher::Dispatch(e);
  EXPECT_EQ(r.received, std::vector<int>{7});
}

// The two lambdas do different things but share an owner, so they have equal keys. The second is
// refused and does not replace the first, which is the one that runs.
TEST(EventDispatcher, RefusedRegistrationKeepsTheFirstOne) {
  int owner = 0;
  std::string calls;
  LogCapture log;
  EXPECT_TRUE(EventDispatcher::AddListener(
      EventCallback<IdentityEvent>(&owner, [&](const IdentityEvent&) { calls += "first"; })));
  EXPECT_FALSE(EventDispatcher::AddListener(
      EventCallback<IdentityEvent>(&owner, [&](const IdentityEvent&) { calls += "second"; })));
  EventDispatcher::Dispatch(IdentityEvent{});
  EXPECT_EQ(calls, "first");
  EventDispatcher::RemoveListener(EventCallback<IdentityEvent>(&owner, nullptr));
  EXPECT_EQ(EventDispatcher::ListenerCount<IdentityEvent>(), 0u);
}

// Holds factories rather than callbacks, so every use builds a new one and equality cannot come
// from comparing an object with itself.
struct IdentityCase {
  const char* name;
  std::function<EventCallback<IdentityEvent>()> first;
  std::function<EventCallback<IdentityEvent>()> second;
  bool same;
};

// These live at namespace scope, so the factories can name them without capturing and their
// addresses hold for the whole run.
Receiver receiverA;
Receiver receiverB;
SpecialReceiver special;
int ownerA = 0;
int ownerB = 0;
void Nothing(const IdentityEvent&) {}

class EventCallbackIdentity : public testing::TestWithParam<IdentityCase> {};

// Checks key equality directly and then through the bus. With equal keys the second registration
// is refused and removing the second takes out the first, leaving 0. With different keys both are
// accepted and 1 remains.
TEST_P(EventCallbackIdentity, SameObjectAndHandlerMakeTheSameKey) {
  const IdentityCase& c = GetParam();
  EXPECT_EQ(c.first().Key() == c.second().Key(), c.same);

  // The bus agrees with the keys.
  LogCapture log;
  // Everything below depends on this registration, so the test stops here if it is refused.
  ASSERT_TRUE(EventDispatcher::AddListener(c.first()));
  EXPECT_EQ(EventDispatcher::AddListener(c.second()), !c.same);
  EventDispatcher::RemoveListener(c.second());
  EXPECT_EQ(EventDispatcher::ListenerCount<IdentityEvent>(), c.same ? 0u : 1u);
  // With equal keys the registration is already gone, and this removal has to change nothing.
  EventDispatcher::RemoveListener(c.first());
  EXPECT_EQ(EventDispatcher::ListenerCount<IdentityEvent>(), 0u);
}

using Cb = EventCallback<IdentityEvent>;
// A member callback is identified by its object and its method, a free one by its owner and its
// tag. The function of a free callback does not count: Nothing with tag 3 equals a different
// lambda with tag 3, but not Nothing with tag 4. An object seen through its base class gives the
// same key although the two pointers differ.
INSTANTIATE_TEST_SUITE_P(
    Keys, EventCallbackIdentity,
    testing::Values(
        IdentityCase{"RebuiltMemberCallback", [] { return Cb(&receiverA, &Receiver::OnByValue); },
                     [] { return Cb(&receiverA, &Receiver::OnByValue); }, true},
        IdentityCase{"OtherHandlerSameObject", [] { return Cb(&receiverA, &Receiver::OnByValue); },
                     [] { return Cb(&receiverA, &Receiver::Other); }, false},
        IdentityCase{"ByValueAndByRefHandlers", [] { return Cb(&receiverA, &Receiver::OnByValue); },
                     [] { return Cb(&receiverA, &Receiver::OnByRef); }, false},
        IdentityCase{"SameHandlerOtherObject", [] { return Cb(&receiverA, &Receiver::OnByValue); },
                     [] { return Cb(&receiverB, &Receiver::OnByValue); }, false},
        IdentityCase{"ObjectSeenThroughABaseClass",
                     [] { return Cb(static_cast<Receiver*>(&special), &Receiver::OnByValue); },
                     [] { return Cb(&special, &Receiver::OnByValue); }, true},
        IdentityCase{"FreeCallbackSameOwnerAndTag", [] { return Cb(&ownerA, Nothing, 3); },
                     [] { return Cb(&ownerA, [](const IdentityEvent&) {}, 3); }, true},
        IdentityCase{"FreeCallbackOtherTag", [] { return Cb(&ownerA, Nothing, 3); },
                     [] { return Cb(&ownerA, Nothing, 4); }, false},
        IdentityCase{"FreeCallbackOtherOwner", [] { return Cb(&ownerA, Nothing); },
                     [] { return Cb(&ownerB, Nothing); }, false},
        IdentityCase{"FreeAndMemberOnOneObject", [] { return Cb(&receiverA, Nothing); },
                     [] { return Cb(&receiverA, &Receiver::OnByValue); }, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- what the callbacks receive -------------------------------------------------------

struct CopyEvent : IEventParams {
  int value = 0;
};

// The second callback writes 99 to its parameter and 42 to the caller's record in the middle of
// the delivery. The first one, called after it, still has to see 5, so a delivery must not read
// the caller's record again between callbacks.
TEST(EventDispatcher, EveryCallbackGetsItsOwnCopy) {
  std::vector<int> seen;
  int first = 0;
  int second = 0;
  int third = 0;
  CopyEvent source;
  source.value = 5;
  // Registered in this order, so called third, second, first.
  EventDispatcher::AddListener(EventCallback<CopyEvent>(&first, [&](const CopyEvent& e) { seen.push_back(e.value); }));
  EventDispatcher::AddListener(EventCallback<CopyEvent>(&second, [&](CopyEvent e) {
    seen.push_back(e.value);
    e.value = 99;       // its own copy
    source.value = 42;  // the record the caller passed in
  }));
  EventDispatcher::AddListener(EventCallback<CopyEvent>(&third, [&](const CopyEvent& e) { seen.push_back(e.value); }));

  EventDispatcher::Dispatch(source);
  EXPECT_EQ(seen, (std::vector<int>{5, 5, 5}));

  for (int* o : {&first, &second, &third}) EventDispatcher::RemoveListener(EventCallback<CopyEvent>(o, nullptr));
}

// Takes one registration through two deliveries with different fields and one after removal. The
// last GetAttack must not appear in `hits`.
TEST(EventDispatcher, MemberHandlersReceiveTheRecordsFields) {
  struct Level {
    std::vector<std::pair<StatusInGame, int>> hits;
    void HanderEventInGame(EventStruct::EventInGame e) { hits.emplace_back(e.status, e.Amount); }
  } level;
  EventDispatcher::AddListener(EventCallback<EventStruct::EventInGame>(&level, &Level::HanderEventInGame));
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::GetAttack, 2));
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::WinGame, 1));
  EventDispatcher::RemoveListener(EventCallback<EventStruct::EventInGame>(&level, &Level::HanderEventInGame));
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::GetAttack, 1));

  const std::vector<std::pair<StatusInGame, int>> expected{{StatusInGame::GetAttack, 2}, {StatusInGame::WinGame, 1}};
  EXPECT_EQ(level.hits, expected);
}

TEST(EventDispatcher, InventoryChangeCarriesTheStack) {
  std::vector<std::pair<ItemID, int>> seen;
  int owner = 0;
  EventDispatcher::AddListener(EventCallback<EventStruct::EventItemChange>(
      &owner, [&](const EventStruct::EventItemChange& e) { seen.emplace_back(e.ItemID, e.Change); }));
  // The amount is negative, as for an item used up, and has to arrive in Change with its sign.
  EventDispatcher::Dispatch(EventStruct::EventItemChange(ItemStack(ItemID::Heart, -1)));
  EventDispatcher::RemoveListener(EventCallback<EventStruct::EventItemChange>(&owner, nullptr));

  // Stops the test if nothing arrived, as seen[0] would then read past the end of an empty vector.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, ItemID::Heart);
  EXPECT_EQ(seen[0].second, -1);
}

struct NullEvent : IEventParams {};

// A null object or a null function still takes a place and is counted, so the count is 3 while
// only one callback runs. Whoever walks the table has to skip such entries rather than call them.
TEST(EventDispatcher, CallbackWithoutAReceiverIsKeptButNeverCalled) {
  int owner = 0;
  int calls = 0;
  struct Handler {
    void On(NullEvent) {}
  };
  Handler* noHandler = nullptr;
  EXPECT_TRUE(EventDispatcher::AddListener(EventCallback<NullEvent>(noHandler, &Handler::On)));
  EXPECT_TRUE(EventDispatcher::AddListener(EventCallback<NullEvent>(&owner, nullptr)));
  // `calls` serves both as the counter and as the owner; its address differs from that of `owner`,
  // which keeps the keys apart.
  EXPECT_TRUE(EventDispatcher::AddListener(EventCallback<NullEvent>(&calls, [&](const NullEvent&) { ++calls; })));
  EventDispatcher::Dispatch(NullEvent{});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EventDispatcher::ListenerCount<NullEvent>(), 3u);
  EventDispatcher::RemoveListener(EventCallback<NullEvent>(noHandler, &Handler::On));
  EventDispatcher::RemoveListener(EventCallback<NullEvent>(&owner, nullptr));
  EventDispatcher::RemoveListener(EventCallback<NullEvent>(&calls, nullptr));
}

// ---- dispatching from inside a callback -----------------------------------------------

struct OuterEvent : IEventParams {};
struct InnerEvent : IEventParams {};

// Dispatch is synchronous: the inner event is delivered in full before the outer callback goes on,
// so "enemy" lands between the brackets. The flow callback registered after the hud one and is
// therefore called before it.
TEST(EventDispatcher, CallbackMayDispatchAnotherType) {
  // The way a hit becomes a lost level: EventInGame's listener dispatches PlayerLoser.
  std::string order;
  int flow = 0;
  int enemy = 0;
  int hud = 0;
  EventDispatcher::AddListener(EventCallback<OuterEvent>(&hud, [&](const OuterEvent&) { order += "hud;"; }));
  EventDispatcher::AddListener(EventCallback<OuterEvent>(&flow, [&](const OuterEvent&) {
    order += "flow(";
    EventDispatcher::Dispatch(InnerEvent{});
    order += ");";
  }));
  EventDispatcher::AddListener(EventCallback<InnerEvent>(&enemy, [&](const InnerEvent&) { order += "enemy"; }));
  EventDispatcher::Dispatch(OuterEvent{});
  EXPECT_EQ(order, "flow(enemy);hud;");

  EventDispatcher::RemoveListener(EventCallback<OuterEvent>(&hud, nullptr));
  EventDispatcher::RemoveListener(EventCallback<OuterEvent>(&flow, nullptr));
  EventDispatcher::RemoveListener(EventCallback<InnerEvent>(&enemy, nullptr));
}

TEST(EventDispatcher, SameTypeDispatchedFromItsOwnCallbackCallsEachOncePerDispatch) {
  Cast cast;
  cast.Run("A B C");
  bool nested = false;
  cast.onCalled = [&](char who) {
    // The inner walk reaches B as well, so without the flag it would start another walk each time
    // and never end.
    if (who == 'B' && !nested) {
      nested = true;
      cast.Dispatch();
    }
  };
  // The outer walk: C, B (which runs the whole inner walk C B A), then A.
  EXPECT_EQ(cast.DispatchAndRecord(), "CBCBAA");
}

// ---- type names in messages -----------------------------------------------------------

template <class X>
struct Wrapper {};
namespace scope {
struct Inner {};
}  // namespace scope

struct NameCase {
  const char* name;
  std::string actual;
  const char* expected;
};

class PlainTypeNames : public testing::TestWithParam<NameCase> {};

// Cutting a name after its last "::" would not be enough: for the template case that would leave
// "Inner>". Scopes in front of the outer name go, while those inside the angle brackets stay.
TEST_P(PlainTypeNames, DropScopesButKeepTemplateArguments) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Names, PlainTypeNames,
    testing::Values(NameCase{"TopLevel", PlainTypeName(typeid(EventDispatcher)), "EventDispatcher"},
                    NameCase{"Nested", PlainTypeName(typeid(EventStruct::EventItemChange)), "EventItemChange"},
                    NameCase{"AnonymousNamespace", PlainTypeName(typeid(Receiver)), "Receiver"},
                    NameCase{"Namespace", PlainTypeName(typeid(scope::Inner)), "Inner"},
                    NameCase{"Template", PlainTypeName(typeid(Wrapper<scope::Inner>)),
                             "Wrapper<(anonymous namespace)::scope::Inner>"},
                    NameCase{"Enum", PlainTypeName(typeid(StatusInGame)), "StatusInGame"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
