#pragma once
#include <string>

namespace NS_MailElementName {
inline const char* const MAIL_DL_SQUARE_BRACKETS = "[[";
inline const char* const MAIL_DR_SQUARE_BRACKETS = "]]";
inline const char* const MAIL_COMMA_SEPARATOREX = ", ";
} // namespace NS_MailElementName

// Makes the marker text by which a mail element stands in a subject template.
class OvaroMailElementNameManage
{
public:
    // "[[" element "]]", followed by ", " when withSeparator is set. The
    // element is copied as it is, brackets and commas included.
    std::string convertSingelElementNameSubject(const std::string& element, bool withSeparator) const;
};
