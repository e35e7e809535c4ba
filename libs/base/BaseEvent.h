#pragma once
#include <Poco/RefCountedObject.h>

// Reference-counted event that carries a type number.
class BaseEvent : public Poco::RefCountedObject
{
public:
    BaseEvent() = default;
    BaseEvent(const BaseEvent& other) : Poco::RefCountedObject(), m_eventType(other.m_eventType) {}
    BaseEvent& operator=(const BaseEvent& other)
    {
        m_eventType = other.m_eventType;
        return *this;
    }

    void setEventType(int type) { m_eventType = type; }
    int getEventType() const { return m_eventType; }

protected:
    ~BaseEvent() override = default;

private:
    int m_eventType = 0;
};
