#include "engine/core/ServiceContext.h"

size_t ServiceContext::NextKey() {
  // Keys are handed out once per service type, on its first use, and never reused.
  static size_t next = 0;
  return next++;
}
