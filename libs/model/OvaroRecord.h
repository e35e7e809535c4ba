#pragma once
// How every data-model record is declared: one line per field.
//
//   class OvaroChannel {
//   public:
//       virtual ~OvaroChannel() = default;
//       OVARO_FIELD(int, id);                  // starts at -99999
//       OVARO_FIELD(std::string, name);        // starts empty
//       OVARO_FIELD_INIT(int, updating, 0);    // a start value of its own
//       OVARO_CFIELD(int, type);               // const-qualified getter
//   };
//
// Each line declares the member m_<name>, its start value, and the accessors
// get_<name>() (returns a copy) and set_<name>(value) (stores it unchanged).
// The start value follows the type: -99999 for integers, -99999.0 for float and
// double, false for bool, empty for texts and containers (see ovaro::unsetValue).
// A type with a comma (a map) goes through a using-alias first.
// Fields that the records use as plain public members are declared as ordinary
// members next to these lines.

#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace ovaro {

// The value that means "never given".
constexpr int kUnset = -99999;

template <class T>
T unsetValue()
{
    if constexpr (std::is_same_v<T, bool>)
        return false;
    else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>)
        return static_cast<T>(kUnset);
    else
        return T();
}

// Setters take scalars and texts by value, containers by reference.
template <class T>
using SetterArg = std::conditional_t<std::is_scalar_v<T> || std::is_same_v<T, std::string>, T, const T&>;

} // namespace ovaro

#define OVARO_FIELD_INIT(type, name, init)                                                    \
public:                                                                                     \
    type get_##name() { return m_##name; }                                                  \
    void set_##name(::ovaro::SetterArg<type> value) { m_##name = value; }                   \
                                                                                            \
private:                                                                                    \
    type m_##name = init;                                                                   \
                                                                                            \
public:

#define OVARO_FIELD(type, name) OVARO_FIELD_INIT(type, name, ::ovaro::unsetValue<type>())

// A field whose getter is const-qualified.
#define OVARO_CFIELD_INIT(type, name, init)                                                   \
public:                                                                                     \
    type get_##name() const { return m_##name; }                                            \
    void set_##name(::ovaro::SetterArg<type> value) { m_##name = value; }                   \
                                                                                            \
private:                                                                                    \
    type m_##name = init;                                                                   \
                                                                                            \
public:

#define OVARO_CFIELD(type, name) OVARO_CFIELD_INIT(type, name, ::ovaro::unsetValue<type>())

// A field whose setter takes a non-const reference and copies from it, for the
// few records whose callers hand over their own buffer that way.
#define OVARO_FIELD_REFSET(type, name)                                                        \
public:                                                                                     \
    type get_##name() { return m_##name; }                                                  \
    void set_##name(type& value) { m_##name = value; }                                      \
                                                                                            \
private:                                                                                    \
    type m_##name = ::ovaro::unsetValue<type>();                                            \
                                                                                            \
public:

// A field whose getter hands out the stored value itself, so that the caller
// may change it in place; the setter copies from the given object (assigning a
// field its own value leaves it as it is).
#define OVARO_RFIELD(type, name)                                                              \
public:                                                                                     \
    type& get_##name() { return m_##name; }                                                 \
    void set_##name(type& value)                                                            \
    {                                                                                       \
        if (&value != &m_##name)                                                            \
            m_##name = value;                                                               \
    }                                                                                       \
                                                                                            \
private:                                                                                    \
    type m_##name = ::ovaro::unsetValue<type>();                                            \
                                                                                            \
public:

// A field whose getter hands out the stored value itself while the setter
// takes its value as OVARO_FIELD does (texts by value).
#define OVARO_FIELD_REFGET(type, name)                                                        \
public:                                                                                     \
    type& get_##name() { return m_##name; }                                                 \
    void set_##name(::ovaro::SetterArg<type> value) { m_##name = value; }                   \
                                                                                            \
private:                                                                                    \
    type m_##name = ::ovaro::unsetValue<type>();                                            \
                                                                                            \
public:
