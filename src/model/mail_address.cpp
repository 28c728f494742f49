#include "model/mail_address.h"

#include <QRegularExpression>

#include <algorithm>

bool MailAddress::IsValid(const QString& p_text)
{
    // Dot-separated words of the characters that mail allows unquoted; letters of any script are allowed too, as
    // international addresses have them.
    static const QString atom = R"([A-Za-z0-9!#$%&'*+/=?^_`{|}~\x{80}-\x{10FFFF}-]+)";
    static const QString label =
        R"([A-Za-z0-9\x{80}-\x{10FFFF}](?:[A-Za-z0-9\x{80}-\x{10FFFF}-]*[A-Za-z0-9\x{80}-\x{10FFFF}])?)";
    static const QRegularExpression address("^(" + atom + R"((?:\.)" + atom + ")*)@(" + label + R"((?:\.)" + label +
                                            ")*)$");
    static const QRegularExpression space(R"([\s\x{85}\x{a0}\x{2000}-\x{200b}\x{2028}\x{2029}\x{3000}])");
    // A mail program would take an address that begins with a dash for an option, and a database one with a control
    // character for something else.
    const bool hasControl =
        std::ranges::any_of(p_text, [](QChar p_char) { return p_char.category() == QChar::Other_Control; });
    if (p_text.size() > kLongest || p_text.startsWith('-') || hasControl || space.match(p_text).hasMatch())
        return false;
    const QRegularExpressionMatch match = address.match(p_text);
    return match.hasMatch() && match.captured(1).size() <= kLongestLocalPart;
}
