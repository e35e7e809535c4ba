#pragma once
#include "Packet.h"

#include <atomic>
#include <cstdint>

#include <Poco/DateTime.h>

class PacketManagerImp;

class PacketImp : public Packet
{
public:
    static constexpr unsigned HEADER_SIZE = 104;

    unsigned putBuffer(const void* bytes, unsigned length) override;
    unsigned char* getBuffer() override { return m_buffer; }
    unsigned setLength(unsigned length) override;
    unsigned getLength() const override { return m_length; }
    unsigned getSize() const override { return m_size; }
    unsigned getLeft() const override { return m_size - m_length; }
    unsigned char* getHeader() override { return m_header; }
    void clearHeader() override;
    int release() override;
    int addRef() override;
    int getRef() const override { return m_refCount.load(); }

    const Poco::DateTime& getSysTime() const { return m_sysTime; }
    void setSysTime(const Poco::DateTime& time) { m_sysTime = time; }

    // Count 1, no buffer, size and length 0.
    void init();

private:
    friend class PacketManagerImp;

    unsigned char* m_buffer = nullptr;
    uint32_t m_size = 0;
    uint32_t m_length = 0;
    // Packets travel between threads (socket receive, payload parsing,
    // callbacks), so the count is atomic whoever owns the packet.
    std::atomic<int> m_refCount{0};
    Poco::DateTime m_sysTime;
    unsigned char m_header[HEADER_SIZE] = {};
    PacketImp* m_nextFree = nullptr;
    PacketManagerImp* m_manager = nullptr;
};
