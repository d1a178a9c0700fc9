#pragma once
// The HUD's boss health bar, as the HUD drives it.
class IBoss;

class IBossHeartBar {
 public:
  virtual ~IBossHeartBar() = default;
  // Remembers the boss and shows its icon.
  virtual void Init(IBoss* boss) = 0;
  // Shows the boss's hearts left.
  virtual void Show() = 0;
};
