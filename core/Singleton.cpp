#include "core/Singleton.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define RQ_HAS_CXXABI 1
#endif

std::string PlainTypeName(const std::type_info& type) {
  std::string full = type.name();
#ifdef RQ_HAS_CXXABI
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status == 0 && demangled) full = demangled.get();
#endif
  // Compilers without that ABI already give a readable name, led by the kind of type.
  for (const char* kind : {"class ", "struct ", "enum "}) {
    const std::string prefix(kind);
    if (full.compare(0, prefix.size(), prefix) == 0) full.erase(0, prefix.size());
  }
  // Cut at the last scope separator outside template arguments.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    const char c = full[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}
