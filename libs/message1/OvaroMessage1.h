#pragma once
#include "OvaroMessage.h"

// Carries the construction of the second-generation messages.
class OvaroMessage1 : public OvaroMessage {
public:
    // Builds a new message of the command's class through OvaroMessageMap1;
    // callers try it when OvaroMessage::toObject gives -5. The caller owns
    // what out points to, also when the result is not 0.
    static int toObject1(const std::string& text, OvaroMessage*& out);
};
