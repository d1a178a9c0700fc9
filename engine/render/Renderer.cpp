#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace {
// Kept outside the World so that renderers can leave it while the World itself is being
// torn down.
// Never freed, for the same reason: the World may be torn down after it at exit.
std::vector<Renderer*>& List() {
  static auto* list = new std::vector<Renderer*>();
  return *list;
}
uint64_t& NextIndex() {
  static uint64_t next = 1;
  return next;
}
}  // namespace

Renderer::Renderer() : creationIndex(NextIndex()++) {}

Renderer::~Renderer() { Unlist(); }

const std::vector<Renderer*>& Renderer::Enabled() { return List(); }

void Renderer::OnEnable() {
  if (listIndex != static_cast<size_t>(-1)) return;
  auto& l = List();
  listIndex = l.size();
  l.push_back(this);
  World::Get().System<RenderSystem>();  // whoever draws first makes sure drawing happens
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
  if (listIndex == static_cast<size_t>(-1)) return;
  auto& l = List();
  Renderer* last = l.back();
  l[listIndex] = last;
  last->listIndex = listIndex;
  l.pop_back();
  listIndex = static_cast<size_t>(-1);
}
