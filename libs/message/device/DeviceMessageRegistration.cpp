#include "OvaroAddChannelNotifyMessage.h"
#include "OvaroAddDeviceMessage.h"
#include "OvaroDelDeviceMessage.h"
#include "OvaroDetectDeviceUpdatePortMessage.h"
#include "OvaroDevUnregisterSvrNotifyMessage.h"
#include "OvaroDeviceOnlineNotifyMessage.h"
#include "OvaroDeviceUpdateNotifyMessage.h"
#include "OvaroGetDeviceFromServerMessage.h"
#include "OvaroGetDeviceInfoMessage.h"
#include "OvaroGetDeviceMessage.h"
#include "OvaroGetDeviceTypeMessage.h"
#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"
#include "OvaroModifyChannelMessage.h"
#include "OvaroModifyChannelNameMessage.h"
#include "OvaroModifyDeviceNameMessage.h"
#include "OvaroRestartDeviceMessage.h"
#include "OvaroRestoreDeviceMessage.h"
#include "OvaroSearchDeviceNotifyMessage.h"
#include "OvaroStartDeviceUpdateMessage.h"
#include "OvaroStartSearchMessage.h"
#include "OvaroStopDeviceUpdateMessage.h"
#include "OvaroSubscribeDeviceChangeNotifyMessage.h"
#include "OvaroTestDeviceConnectMessage.h"

namespace ovaro::registration {

void registerDeviceMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroGetDeviceInfoRequestMessage, OvaroGetDeviceInfoResponseMessage>("get_device_info");

    map.registInvokMessageClass<OvaroGetDeviceRequestMessage, OvaroGetDeviceResponseMessage>("get_device");
    map.registInvokMessageClass<OvaroGetDeviceTypeRequestMessage, OvaroGetDeviceTypeResponseMessage>("get_device_type");

    map.registInvokMessageClass<OvaroAddDeviceRequestMessage, OvaroAddDeviceResponseMessage>("add_device");
    map.registInvokMessageClass<OvaroModifyDeviceRequestMessage, OvaroModifyDeviceResponseMessage>("modify_device");
    map.registInvokMessageClass<OvaroDelDeviceRequestMessage, OvaroDelDeviceResponseMessage>("del_device");
    map.registInvokMessageClass<OvaroDelDeviceNotifyMessage, OvaroResponseMessage>("del_device_notify");

    // Only a push that carries "Code" is built as the notice; one without it
    // loses the channel changes, so that is logged.
    map.registInvokMessageClass<OvaroRequestMessage, OvaroAddChannelNotifyMessage>("add_channel_notify");
    map.warnWhenBuiltBare("add_channel_notify");
    map.registInvokMessageClass<OvaroModifyChannelRequestMessage, OvaroModifyChannelResponseMessage>("modify_channel");
    map.registInvokMessageClass<OvaroModifyDeviceNameRequestMessage, OvaroModifyDeviceNameResponseMessage>(
        "modify_device_name");
    map.registInvokMessageClass<OvaroModifyChannelNameRequestMessage, OvaroModifyChannelNameResponseMessage>(
        "modify_channel_name");

    map.registInvokMessageClass<OvaroStartSearchRequestMessage, OvaroStartSearchResponseMessage>("start_search_device");
    map.registInvokMessageClass<OvaroStopSearchRequestMessage, OvaroStopSearchResponseMessage>("stop_search_device");
    map.registInvokMessageClass<OvaroSearchDeviceNotifyMessage, OvaroResponseMessage>("search_device_notify_message");

    map.registInvokMessageClass<OvaroRestartDeviceRequestMessage, OvaroRestartDeviceResponseMessage>("restart_device");
    map.registInvokMessageClass<OvaroRestoreDeviceRequestMessage, OvaroRestoreDeviceResponseMessage>("restore_device");

    map.registInvokMessageClass<OvaroDeviceOnlineNotifyMessage, OvaroResponseMessage>("device_online_notify_message");

    map.registInvokMessageClass<OvaroSubscribeDeviceChangeNotifyRequestMessage,
                                OvaroSubscribeDeviceChangeNotifyResponseMessage>(
        "subsrcibe_device_change_notify_message");
    map.registInvokMessageClass<OvaroUnsubscribeDeviceChangeNotifyRequestMessage,
                                OvaroUnsubscribeDeviceChangeNotifyResponseMessage>(
        "unsubscribe_device_change_notify_message");
    map.registInvokMessageClass<OvaroDevUnregisterSvrNotifyMessage, OvaroResponseMessage>(
        "device_unregister_server_message_notify");

    map.registInvokMessageClass<OvaroStartDeviceUpdateRequestMessage, OvaroStartDeviceUpdateResponseMessage>(
        "start_devices_upgrade");
    map.registInvokMessageClass<OvaroStopDeviceUpdateRequestMessage, OvaroStopDeviceUpdateResponseMessage>(
        "stop_devices_update");
    map.registInvokMessageClass<OvaroDeviceUpdateNotifyMessage, OvaroResponseMessage>("device_update_notify");

    map.registInvokMessageClass<OvaroDetectDeviceUpdatePortRequestMessage, OvaroDetectDeviceUpdatePortResponseMessage>(
        "detect_device_update_port");

    map.registInvokMessageClass<OvaroGetDeviceFromServerRequestMessage, OvaroGetDeviceFromServerResponseMessage>(
        "get_device_from_server");
    // Only a push that carries "Code" is built as the notice.
    map.registInvokMessageClass<OvaroRequestMessage, OvaroDeviceToServerNotifyMessage>("device_to_server_notify");
    map.warnWhenBuiltBare("device_to_server_notify");
    map.registInvokMessageClass<OvaroP2pDeviceToServerNotifyMessage, OvaroResponseMessage>(
        "p2p_device_to_server_notify");
    map.registInvokMessageClass<OvaroGetP2PDeviceFromServerRequestMessage, OvaroGetP2PDeviceFromServerResponseMessage>(
        "get_p2p_device_from_server");

    map.registInvokMessageClass<OvaroTestDeviceConnectRequestMessage, OvaroTestDeviceConnectResponseMessage>(
        "device_connect_test");
}

} // namespace ovaro::registration
