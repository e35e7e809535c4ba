#pragma once

// Result codes of the message layer.
enum OvaroMessageResult {
    OVARO_MSG_OK = 0,
    OVARO_MSG_NO_CLASS = -5,         // no class is registered for the command
    OVARO_MSG_NOT_JSON = -1101,      // not a JSON object, or the object cannot be written
    OVARO_MSG_CMD_MISMATCH = -1102,  // the text's command is not the target object's
    OVARO_MSG_KEY_MISSING = -1103,   // a required key is missing or null
    OVARO_MSG_BAD_VALUE = -1104,     // a key holds a value of the wrong JSON type or out of range
};
