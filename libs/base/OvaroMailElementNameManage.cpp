#include "OvaroMailElementNameManage.h"

std::string OvaroMailElementNameManage::convertSingelElementNameSubject(const std::string& element,
                                                                        bool withSeparator) const
{
    std::string subject = NS_MailElementName::MAIL_DL_SQUARE_BRACKETS;
    subject += element;
    subject += NS_MailElementName::MAIL_DR_SQUARE_BRACKETS;
    if (withSeparator)
        subject += NS_MailElementName::MAIL_COMMA_SEPARATOREX;
    return subject;
}
