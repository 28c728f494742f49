#pragma once

#include "engine/error.h"
#include "engine/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <iostream>

// Where an asset tool reads (the project's assets/) and where it writes (the build's share/salient/).
struct AssetFolders {
    QString sources;
    QString share;

    QString Source(const QString& p_relativePath) const { return sources + u'/' + p_relativePath; }

    // A failed build is simply run again, so these thousands of files skip the cost of an atomic write.
    void Write(const QString& p_relativePath, const QByteArray& p_bytes) const
    {
        QFile file(share + u'/' + p_relativePath);
        Files::MakeFolder(QFileInfo(file).path());
        if (!file.open(QIODevice::WriteOnly) || file.write(p_bytes) != p_bytes.size() || !file.flush())
            throw Error(file.fileName() + ": " + file.errorString());
    }
};

using AssetStep = void (*)(const AssetFolders&);

inline int RunAssetSteps(std::initializer_list<AssetStep> p_steps)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "Usage: " << qPrintable(arguments.value(0)) << " ASSETS_FOLDER OUTPUT_FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        for (const AssetStep step : p_steps)
            step({arguments[1], arguments[2]});
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
