#pragma once
// A device that a switch drives: lifts, doors, spears, lasers, cars... A switch drives the
// first component on each of its device objects that implements this contract, one device
// after the other. What "on" and "off" mean is the device's own business (a laser's "on"
// switches its beam off).
class IOnOffSwitch {
 public:
  virtual ~IOnOffSwitch() = default;
  virtual void OnOff(bool On) = 0;
};
