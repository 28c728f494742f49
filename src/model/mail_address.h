#pragma once

#include <QString>

// The one rule for an e-mail address, which the game checks before it sends one and the server before it keeps one:
// a local part, an at sign and a domain, as a mail program writes them, with no name before them and no brackets.
namespace MailAddress {
inline constexpr int kLongest = 254;
inline constexpr int kLongestLocalPart = 64;

bool IsValid(const QString& p_text);
} // namespace MailAddress
