#pragma once
// Pausable routines written as C++20 coroutines:
//
//   Routine Loading::Progress() {
//     co_await WaitSeconds(0.5f);      // game time: stops while the time scale is 0
//     co_await WaitRealtime(0.1f);     // real time: runs on under the pause page
//     co_await WaitFrame();            // the next frame
//     co_await OtherRoutine();         // runs another routine to its end first
//   }
//   StartCoroutine(Progress());
//
// A routine is owned by the component that started it and stops (its frame is destroyed,
// nothing after the current wait runs) when that component is disabled or destroyed.
// Like a frame step, a routine runs synchronously up to its first wait when started.
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

class Routine {
 public:
  enum class WaitKind { None, Frame, GameSeconds, RealSeconds };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double remaining = 0.0;
    Coro::coroutine_handle<promise_type> child;  // nested routine being awaited (owned)
    bool failed = false;

    Routine get_return_object() { return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this)); }
    Coro::suspend_always initial_suspend() noexcept { return {}; }
    Coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failed = true; }
  };
  using Handle = Coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Awaiting a routine from inside another one runs it to its end before the caller goes on.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  void await_suspend(Handle parent) noexcept {
    parent.promise().child = std::exchange(handle, {});
    parent.promise().wait = WaitKind::None;
  }
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle, {}); }
  bool Valid() const { return static_cast<bool>(handle); }

  // Destroys a routine frame and every nested routine it awaits.
  static void DestroyChain(Handle h) {
    while (h) {
      Handle next = h.promise().child;
      h.destroy();
      h = next;
    }
  }

 private:
  void Destroy() {
    if (handle) DestroyChain(std::exchange(handle, {}));
  }
  Handle handle;
};

// Waits the given seconds of game time (scaled; nothing passes while the time scale is 0).
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::GameSeconds;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits the given seconds of real (unscaled) time.
struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::RealSeconds;
    h.promise().remaining = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Frame;
    h.promise().remaining = 0;
  }
  void await_resume() const noexcept {}
};

// Identifies a running routine for StopCoroutine; zero is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
