#pragma once
// A wheel that spins while on (END) and stands while off (START). It always starts off; a
// wheel authored to start at END spins the other way instead.
#include "mechanisms/RotatePlatform.h"

class Watermill : public RotatePlatform {
  RQ_COMPONENT(Watermill)

 public:
  template <class F>
  static void DeclareFields(F& f) {
    RotatePlatform::DeclareFields(f);
  }

  void MoveToEnd() override;
  void MoveToStart() override;
  void Start() override;

 private:
  void Spin() { SetAngularVelocity(speed); }
};
