#include "TQPFile.h"

#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/FileStream.h>
#include <Poco/Format.h>
#include <Poco/Logger.h>

namespace {

Poco::Logger& logger()
{
    static Poco::Logger& l = Poco::Logger::get("TQP");
    return l;
}

} // namespace

TQPFile::~TQPFile() { close(); }

bool TQPFile::open(const char* path, unsigned char /*mode*/)
{
    if (!path)
        return false;
    m_strFilePath = path;
    try {
        Poco::File file(m_strFilePath);
        file.createFile();
        return file.exists();
    } catch (const Poco::Exception& e) {
        logger().error(Poco::format("TQPFile::open failed, filePath = %s Exception is %s", m_strFilePath,
                                    e.displayText()));
    } catch (const std::exception& e) {
        logger().error(Poco::format("TQPFile::open failed, filePath = %s Exception is %s", m_strFilePath,
                                    std::string(e.what())));
    }
    return false;
}

int TQPFile::read(char* buf, unsigned len)
{
    if (!buf)
        return -1;
    if (!m_pIn) {
        // What this object wrote so far is part of what it reads.
        if (m_pOut)
            m_pOut->flush();
        try {
            m_pIn = std::make_unique<Poco::FileInputStream>(m_strFilePath, std::ios::in | std::ios::binary);
        } catch (const Poco::Exception& e) {
            logger().error(
                Poco::format("TQPFile::read failed, filePath = %s Exception is %s", m_strFilePath, e.displayText()));
            return -1;
        }
    }
    m_pIn->read(buf, len);
    return static_cast<int>(m_pIn->gcount());
}

int TQPFile::write(char* data, unsigned len) { return write(static_cast<const char*>(data), len); }

int TQPFile::write(const char* data, unsigned len)
{
    if (!data)
        return -1;
    if (!m_pOut) {
        try {
            m_pOut = std::make_unique<Poco::FileOutputStream>(m_strFilePath,
                                                              std::ios::out | std::ios::binary | std::ios::app);
        } catch (const Poco::Exception& e) {
            logger().error(
                Poco::format("TQPFile::write failed, filePath = %s Exception is %s", m_strFilePath, e.displayText()));
            return -1;
        }
    }
    m_pOut->write(data, len);
    return static_cast<int>(len);
}

bool TQPFile::flush()
{
    if (!m_pOut)
        return false;
    m_pOut->flush();
    return true;
}

bool TQPFile::close()
{
    // The stream objects stay, failed, so that later reads find nothing and
    // later writes store nothing, whatever the stream still had buffered.
    if (auto* in = dynamic_cast<Poco::FileInputStream*>(m_pIn.get())) {
        in->close();
        in->setstate(std::ios::badbit);
    }
    if (auto* out = dynamic_cast<Poco::FileOutputStream*>(m_pOut.get())) {
        out->close();
        out->setstate(std::ios::badbit);
    }
    return true;
}
