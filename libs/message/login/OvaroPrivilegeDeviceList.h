#pragma once
// The "PUList" text of the role and user channel replies: the Base64 text of a
// serialized ProtoDeviceList, mapped to and from the device, channel and
// channel-privilege records of an OvaroDeviceChannelPrivilege.

#include "OvaroUser.h"

#include <string>

namespace ovaro::login {

// Appends the devices, channels and privilege ids of the text to the holder.
// 0 on success; -1 when the text is not complete Base64 or its bytes are not
// a device list, and then the holder is left as it was. An empty text is an
// empty list.
int decodePrivilegeDeviceList(const std::string& text, OvaroDeviceChannelPrivilege& holder);

// The text of the holder's devices, their channels and the privilege ids of
// each channel; an empty holder gives the empty text.
std::string encodePrivilegeDeviceList(const OvaroDeviceChannelPrivilege& holder);

// Whether text is complete standard Base64: alphabet characters in groups of
// four, with at most two "=" closing the last group and nothing else.
bool isCompleteBase64(const std::string& text);

} // namespace ovaro::login
