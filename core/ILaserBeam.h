#pragma once
// A beam that something else switches (the laser implements it): how a boss lights and puts
// out the laser it carries without knowing the laser's kind.
class ILaserBeam {
 public:
  virtual ~ILaserBeam() = default;
  virtual bool IsBeamOn() const = 0;
  // On: the beam fires; when it was dark, its one burn of the ball is ready again, so each
  // time it is lit it can hurt once.
  virtual void SetBeam(bool on) = 0;
};
