#pragma once

class Packet;
class PacketManagerImp;

// Static front over the process's single packet pool, made on first use.
class PacketManager
{
public:
    static constexpr int DEFAULT_POOL_KILOBYTES = 20480;

    virtual ~PacketManager() = default;

    static PacketManagerImp& instance();
    // Sets the pool size in KiB; true while the pool does not exist yet,
    // false (and nothing changes) once it does.
    static bool config(int kiloBytes);
    // A packet of at least length bytes, or null when the pool is exhausted.
    static Packet* getPacket(unsigned length);
    static void dump() {}
    static void dumpNodes();
};
