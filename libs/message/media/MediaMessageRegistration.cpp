#include "OvaroFileTransferMessage.h"
#include "OvaroGetMediaServerMessage.h"
#include "OvaroGetServerTimeMessage.h"
#include "OvaroLiveRequestMessage.h"
#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"
#include "OvaroPTZAbilityMessage.h"
#include "OvaroPTZBowScanMessage.h"
#include "OvaroPTZCtrlMessage.h"
#include "OvaroPTZPresetMessage.h"
#include "OvaroPTZTourMessage.h"
#include "OvaroPlayBackMessage.h"
#include "OvaroQueryRecordDateMessage.h"
#include "OvaroRecordQueryMessage.h"
#include "OvaroTalkMessage.h"
#include "OvaroVoiceBroadcastMessage.h"

namespace ovaro::registration {

void registerMediaMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroLiveRequestMessage, OvaroLiveResponseMessage>("live");
    map.registInvokMessageClass<OvaroTalkRequestMessage, OvaroTalkResponseMessage>("talk");
    map.registInvokMessageClass<OvaroGetMediaServerRequestMessage, OvaroGetMediaServerResponseMessage>(
        "get_media_server");
    map.registInvokMessageClass<OvaroUploadFileRequestMessage, OvaroUploadFileResponseMessage>("upload_file");
    map.registInvokMessageClass<OvaroDownloadFileRequestMessage, OvaroDownloadFileResponseMessage>("download_file");
    map.registInvokMessageClass<OvaroPTZCtrlRequestMessage, OvaroPTZCtrlResponseMessage>("ptz_ctrl");
    map.registInvokMessageClass<OvaroAddPTZPresetRequestMessage, OvaroAddPTZPresetResponseMessage>("add_ptz_preset");
    map.registInvokMessageClass<OvaroGetPTZPresetRequestMessage, OvaroGetPTZPresetResponseMessage>("get_ptz_preset");
    map.registInvokMessageClass<OvaroDelPTZPresetRequestMessage, OvaroDelPTZPresetResponseMessage>("del_ptz_preset");
    map.registInvokMessageClass<OvaroPTZAbilityRequestMessage, OvaroPTZAbilityResponseMessage>("get_ptz_capability");
    map.registInvokMessageClass<OvaroAddPTZTourRequestMessage, OvaroAddPTZTourResponseMessage>("add_ptz_tour");
    map.registInvokMessageClass<OvaroGetPTZTourRequestMessage, OvaroGetPTZTourResponseMessage>("get_ptz_tour");
    map.registInvokMessageClass<OvaroDelPTZTourRequestMessage, OvaroDelPTZTourResponseMessage>("del_ptz_tour");
    map.registInvokMessageClass<OvaroPTZGetBowScanListRequestMessage, OvaroPTZGetBowScanListResponseMessage>(
        "get_ptz_bow_scan_list");
    map.registInvokMessageClass<OvaroDelPTZBowScanRequestMessage, OvaroDelPTZBowScanResponseMessage>(
        "del_ptz_bow_scan_list");
    map.registInvokMessageClass<OvaroAddPTZBowScanRequestMessage, OvaroAddPTZBowScanResponseMessage>(
        "add_ptz_bow_scan_list");
    map.registInvokMessageClass<OvaroRecordQueryRequestMessage, OvaroRecordQueryResponseMessage>("record_query");
    map.registInvokMessageClass<OvaroQueryRecordDateRequestMessage, OvaroQueryRecordDateResponseMessage>(
        "record_query_date");
    map.registInvokMessageClass<OvaroQueryRecordChannelByDateRequestMessage,
                                OvaroQueryRecordChannelByDateResponseMessage>("record_querychannel_bydate");
    map.registInvokMessageClass<OvaroPlayBackRequestMessage, OvaroPlayBackResponseMessage>("playback");
    // A "file_notify" that carries "Code" is not a notification: it becomes the plain reply.
    map.registInvokMessageClass<OvaroFileNotifyMessage, OvaroResponseMessage>("file_notify");
    map.registInvokMessageClass<OvaroGetServerTimeRequestMessage, OvaroGetServerTimeResponseMessage>(
        "get_server_time");
    map.registInvokMessageClass<OvaroVoiceBroadcastRequestMessage, OvaroVoiceBroadcastResponseMessage>(
        "voice_broadcast");
}

} // namespace ovaro::registration
