#pragma once

#include <QStringList>

#include <optional>

// Full paths, sorted, hidden files included. A missing folder is empty.

QStringList FilesIn(const QString& p_folder);
QStringList FoldersIn(const QString& p_folder);
/// At any depth. Links to folders are not followed, as they may form a loop.
QStringList FilesUnder(const QString& p_folder);

/// For the panels that list files and poll for changes.
class FolderWatch {
public:
    /// Whether the files under the folder are others than at the last call. The first call says yes.
    bool HasChanged(const QString& p_folder);

private:
    std::optional<QStringList> _files;
};
