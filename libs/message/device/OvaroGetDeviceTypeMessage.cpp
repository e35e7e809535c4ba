#include "OvaroGetDeviceTypeMessage.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(deviceTypeSchema, OvaroDeviceType,
    OVARO_GET("Name", device_type_name, Req),
    OVARO_GET("Code", device_type_code, Req),
    OVARO_GET("ID", id, Req))

} // namespace

OvaroGetDeviceTypeRequestMessage::OvaroGetDeviceTypeRequestMessage()
{
    m_strCmd = "get_device_type";
}

OvaroGetDeviceTypeRequestMessage::~OvaroGetDeviceTypeRequestMessage() = default;

OvaroGetDeviceTypeResponseMessage::OvaroGetDeviceTypeResponseMessage()
{
    m_strCmd = "get_device_type";
}

OvaroGetDeviceTypeResponseMessage::~OvaroGetDeviceTypeResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroGetDeviceTypeResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("List", m_vecDeviceType, deviceTypeSchema(), Req)))
