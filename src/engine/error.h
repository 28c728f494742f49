#pragma once

#include <QString>
#include <stdexcept>

// A failure whose message is fit to show to the player.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& p_message) : std::runtime_error(p_message.toStdString()) {}

    QString Message() const { return QString::fromUtf8(what()); }
};
