#pragma once
#include <string>

namespace Poco {
namespace Dynamic { class Var; }
namespace JSON { class Object; class Array; }
}

namespace ovaro::json {

// The compact wire text of a JSON value: no white space; keys in insertion
// order; strings escaped with \" \\ \/ \b \f \n \r \t and other control bytes
// as \u00XX; every other byte (UTF-8 included) as it is; integers in decimal,
// floating-point numbers in the shortest form that reads back to the same
// value; an empty value, NaN and infinity as null.
// Throws Poco::Exception for a value of a type JSON cannot hold.
void write(const Poco::JSON::Object& object, std::string& out);
void write(const Poco::JSON::Array& array, std::string& out);
void write(const Poco::Dynamic::Var& value, std::string& out);

// Appends one escaped, quoted string.
void writeString(const std::string& text, std::string& out);

} // namespace ovaro::json
