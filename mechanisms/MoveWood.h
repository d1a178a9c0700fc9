#pragma once
// A sliding board driven by velocity, horizontal or vertical, between two points: it stops
// with its edge at a point (or, in automatic mode, turns there at once) and, with
// `changeDirWhenCol`, turns back when something solid comes into its trigger area, rather
// than pushing the ball off the level. Points given the wrong way round are swapped.
#include "mechanisms/HorizAndVertiPlatform.h"

#include "engine/physics/BoxCollider2D.h"

class MoveWood : public HorizAndVertiPlatform {
  RQ_COMPONENT(MoveWood)

 public:
  bool changeDirWhenCol = true;
  bool verticalMove = false;
  // Half the board's length along its axis of motion (set at start from its box).
  float width = -1.f;
  Vector2 moveVectorSpeed;
  // The board's solid box; its own first box when left empty.
  Ref<BoxCollider2D> col;

  template <class F>
  static void DeclareFields(F& f) {
    HorizAndVertiPlatform::DeclareFields(f);
    f.Add("changeDirWhenCol", &MoveWood::changeDirWhenCol);
    f.Add("verticalMove", &MoveWood::verticalMove);
    f.Add("col", &MoveWood::col);
  }

  void Move() override;
  void MoveToEnd() override;
  void MoveToStart() override;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  float Axis(Vector3 p) const { return verticalMove ? p.y : p.x; }
  void Head(MovePlatformDirection d);
};
