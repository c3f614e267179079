#pragma once
// Finds an object from the root by a path: instance names, "@Symbol" (first child that is an
// instance of Symbol) and "#N" (the N-th child, bottom first), separated by "/".

#include <string_view>

namespace huruf {

class Clip;
class DisplayObject;

DisplayObject* findByPath(Clip& root, std::string_view path);

}  // namespace huruf
