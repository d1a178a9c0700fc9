#pragma once
// A switch between alternative pictures of one thing (a button's on and off looks, the
// stars of a level tile): the objects are named by their index in the list.
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DisplayObjects : public Component {
  RQ_COMPONENT(DisplayObjects)

 public:
  // Shows every object when the list is just {kAll}, hides every one for just {kNone}.
  static constexpr int kAll = -1;
  static constexpr int kNone = -2;

  std::vector<Ref<GameObject>> lstObj;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstObj", &DisplayObjects::lstObj);
  }

  // Object i is shown exactly when `indexs` holds i (apart from the two whole-list forms).
  void Active(std::span<const int> indexs);
  void Active(std::initializer_list<int> indexs) { Active(std::span<const int>(indexs.begin(), indexs.size())); }
  void ActiveAll(bool active);
  // Whether object `index` shows in the scene; false for an index outside the list.
  bool CheckActiveByIndex(int index) const;
};
