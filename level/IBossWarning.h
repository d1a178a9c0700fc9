#pragma once
// The HUD's flashing boss warning, as the HUD drives it.
class IBossWarning {
 public:
  virtual ~IBossWarning() = default;
  // Flashes while a boss is on its way; hides itself when there is none.
  virtual void RunWarning(bool hasBoss) = 0;
  // Number of fade half cycles of the next warning.
  virtual int TimeLoop() const = 0;
  virtual void SetTimeLoop(int halfCycles) = 0;
};
