#pragma once
// A record key that goes out only while its value is above 0: ids and codes
// that the server hands out, so that a record not yet stored travels without
// them. Read like any other key when present.
//
//     OVARO_GET_POSITIVE("ID", id)        in a record schema

#include "OvaroMessageFields.h"

namespace ovaro::msg {

template <class Owner, class T, class Getter, class Setter>
class PositiveField : public Field<Owner> {
public:
    PositiveField(const char* key, Getter getter, Setter setter, unsigned flags)
        : Field<Owner>(key, flags | OmitUnset, kDeclaredPlace), m_getter(getter), m_setter(setter)
    {
    }

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        T v = (owner.*m_getter)();
        if (!readValue(value, v))
            return badValue(this->m_key);
        (owner.*m_setter)(v);
        return OVARO_MSG_OK;
    }
    Var toVar(const Owner& owner) const override { return writeValue(get(owner)); }
    bool unset(const Owner& owner) const override { return !(get(owner) > 0); }

private:
    // The records' getters are not const-qualified; they only copy the value.
    T get(const Owner& owner) const { return (const_cast<Owner&>(owner).*m_getter)(); }

    Getter m_getter;
    Setter m_setter;
};

template <class Owner, class Getter, class Setter>
auto positive(const char* k, Getter getter, Setter setter, unsigned flags = Opt)
{
    using T = std::decay_t<decltype((std::declval<Owner&>().*getter)())>;
    return PositiveField<Owner, T, Getter, Setter>(k, getter, setter, flags);
}

} // namespace ovaro::msg

#define OVARO_GET_POSITIVE(k, name, ...) \
    ::ovaro::msg::positive<Self>(k, &Self::get_##name, &Self::set_##name, ##__VA_ARGS__)
