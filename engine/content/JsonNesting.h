#pragma once
// Deepest nesting of arrays and objects in a JSON text, counted without parsing (strings and
// comments skipped), so that a text nested too deep for the parser's recursion is refused
// before it is parsed. Counting stops once `limit` is passed. Used by the content loader and
// the player record's codec.
#include <string_view>

int NestingDepth(std::string_view text, int limit);
