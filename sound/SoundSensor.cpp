/*
 * When the sensor wakes, has SoundDetect keep the layers apart and logs a warning, changing
 * nothing, if the object's name or layer is not the expected one.
 */
#include "sound/SoundSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sound/SoundDetect.h"

RQ_REGISTER_COMPONENT(SoundSensor)

void SoundSensor::Awake() {
  SoundDetect::KeepLayersApart();
  if (gameObject()->name != SoundDetect::kSensorName || gameObject()->layer != SoundDetect::kSensorLayer)
    Log::WarningF("SoundSensor {}: the sensor must be named \"{}\" and sit on layer {}", transform()->Path(),
                  SoundDetect::kSensorName, SoundDetect::kSensorLayer);
}
