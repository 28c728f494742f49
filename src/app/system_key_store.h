#pragma once

#include "model/platform.h"

// The desktop's key ring. Where there is none, nothing is remembered.
class SystemKeyStore : public KeyStore {
public:
    QString ReadPassword(const QString& p_account) override;
    void WritePassword(const QString& p_account, const QString& p_password) override;
    void RemovePassword(const QString& p_account) override;
};
