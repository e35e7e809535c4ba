#include "TestMessages.h"
#include "OvaroMessageMap.h"
#include "OvaroMessageMap1.h"

#include <mutex>

using namespace ovaro::msg;

OVARO_DEFINE_RECORD_SCHEMA(testPersonSchema, OvaroTestPerson,
    OVARO_GET("ID", id, Req),
    OVARO_GET("Name", name),
    OVARO_GET("Temperature", temperature, OmitUnset))

OVARO_DEFINE_BODY(OvaroTestUserResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_KEY("Name", m_strName, Req),
        OVARO_KEY("Age", m_nAge),
        OVARO_KEY("Mask", m_uMask),
        OVARO_KEY("Level", m_sLevel),
        OVARO_KEY("Size", m_llSize),
        OVARO_KEY("Online", m_bOnline),
        OVARO_KEY("Ratio", m_fRatio, OmitUnset),
        OVARO_KEY("Weight", m_dWeight, OmitUnset),
        OVARO_KEY("Tags", m_vecTags, OmitUnset),
        OVARO_KEY("Ids", m_vecIds, OmitUnset),
        OVARO_RECORD("Person", m_person, testPersonSchema())))

OVARO_DEFINE_BODY(OvaroTestLogRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("User", m_strUser),
            OVARO_KEY("Type", m_nType)),
        OVARO_PAGE_REQUEST(Req)))

OVARO_DEFINE_BODY(OvaroTestLogResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_PAGE_REPLY(Req),
        OVARO_RECORDS("List", m_vecPersons, testPersonSchema(), Req)))

OVARO_DEFINE_BODY(OvaroTestOrderRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("B", m_nB, Req, 2),
        OVARO_KEY("A", m_nA, Req, 1),
        OVARO_KEY("C", m_nC, Opt, 3)))

OVARO_DEFINE_BODY(OvaroTestCheckedRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("A", m_nA, Req),
        OVARO_OBJECT("Inner", Req, OVARO_KEY("B", m_nB, Req)),
        OVARO_KEY("C", m_nC)))

namespace {

int checkBThenA(const JsonObject& root)
{
    JsonObject::Ptr data;
    int rc = childObject(root, "Data", data);
    return rc != OVARO_MSG_OK ? rc : requireKeys(*data, {"B", "A"});
}

} // namespace

OVARO_DEFINE_CHECKED_BODY(OvaroTestPrecheckedRequestMessage, OvaroRequestMessage, checkBThenA(*root),
    OVARO_DATA(Req,
        OVARO_KEY("A", m_nA, Req),
        OVARO_KEY("B", m_nB, Req)))

OVARO_DEFINE_BODY(OvaroTestAlarmNotifyMessage, OvaroNotifyMessage,
    OVARO_DATA(Req, OVARO_KEY("AlarmID", m_nAlarmID, Req)))

OVARO_DEFINE_BODY(OvaroTestChannelNotifyMessage, OvaroResponseMessage,
    OVARO_DATA(Req, OVARO_KEY("Channel", m_nChannel, Req)))

OVARO_DEFINE_BODY(OvaroTestPlateRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req, OVARO_KEY("Plate", m_strPlate, Req)))

OVARO_DEFINE_BODY(OvaroTestPlateResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req, OVARO_KEY("Count", m_nCount, Req)))

void registerTestMessages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        OvaroMessageMap& map = OvaroMessageMap::getInstance();
        map.registInvokMessageClass<OvaroTestAlarmNotifyMessage, OvaroResponseMessage>("test_alarm_notify");
        map.registInvokMessageClass<OvaroRequestMessage, OvaroTestChannelNotifyMessage>("test_channel_notify");
        map.registInvokMessageClass<OvaroTestRoleRequestMessage, OvaroTestUserResponseMessage>("test_user");
        map.registInvokMessageClass<OvaroTestLogRequestMessage, OvaroTestLogResponseMessage>("test_log");
        OvaroMessageMap1::getInstance()
            .registInvokMessageClass<OvaroTestPlateRequestMessage, OvaroTestPlateResponseMessage>("test_plate");
    });
}
