#include "data/Map.h"

#include "ball/Ball.h"

RQ_REGISTER_COMPONENT(Map)

void Map::SetBall(::Ball* value) { ball = value; }
