#pragma once

// Base that only forbids copying.
class OvaroNoCopyable
{
protected:
    OvaroNoCopyable() = default;
    ~OvaroNoCopyable() = default;

public:
    OvaroNoCopyable(const OvaroNoCopyable&) = delete;
    OvaroNoCopyable& operator=(const OvaroNoCopyable&) = delete;
};
