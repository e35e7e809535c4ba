#pragma once

// A reference-counted piece of the process-wide packet pool.
class Packet
{
public:
    virtual ~Packet() = default;
    // Appends up to the room left; the bytes taken.
    virtual unsigned putBuffer(const void* bytes, unsigned length) = 0;
    virtual unsigned char* getBuffer() = 0;
    // The new length, or 0 (nothing changed) when it exceeds the size.
    virtual unsigned setLength(unsigned length) = 0;
    virtual unsigned getLength() const = 0;
    virtual unsigned getSize() const = 0;
    virtual unsigned getLeft() const = 0;
    virtual unsigned char* getHeader() = 0;
    virtual void clearHeader() = 0;
    // The new count; at 0 the piece goes back to the pool.
    virtual int release() = 0;
    virtual int addRef() = 0;
    virtual int getRef() const = 0;
};
