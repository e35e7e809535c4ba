#pragma once
// Objects that pushed messages keep as text: what they carry is passed on
// as it came, not read key by key.

#include <Poco/JSON/Object.h>

#include <string>

namespace ovaro::server {

// The object as compact JSON text, its keys in their order.
std::string compactJson(const Poco::JSON::Object::Ptr& object);
// The text as a JSON object; null when it is not one.
Poco::JSON::Object::Ptr parseJsonObject(const std::string& text);

} // namespace ovaro::server
