#pragma once
// The driver's JSON views of display objects.

#include <nlohmann/json.hpp>

namespace huruf {

class DisplayObject;

// One object without its children; `withChildren` adds them, bottom first, recursively.
nlohmann::ordered_json objectJson(const DisplayObject& object, bool withChildren);

}  // namespace huruf
