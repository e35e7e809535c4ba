#pragma once
// The customised functions of the session, as whoever loads them after a
// login keeps them. It starts empty at every login, and while the list could
// not be read the password re-check stays on: a failed load must not switch
// a protection off.

#include <map>
#include <string>

class OvaroGetCustomizationFuncResponseMessage;

class OvaroCustomizationFuncSet {
public:
    // Called at every login: forgets the previous session's functions.
    void reset();
    // The outcome of "get_customization_func": result 0 takes the reply's
    // functions; anything else leaves the set empty and unread.
    void load(int result, const OvaroGetCustomizationFuncResponseMessage& reply);

    bool isLoaded() const { return m_bLoaded; }
    // Whether the function was in the last list read, whatever its value.
    bool contains(const std::string& name) const;
    const std::map<std::string, int>& functions() const { return m_mapFunc; }

    // Whether the password re-check guards protected actions for the user:
    // never for user 1; otherwise when the list asks for it or could not be read.
    bool needsPasswordAgainAuth(int userId) const;

private:
    std::map<std::string, int> m_mapFunc;
    bool m_bLoaded = false;
};
