/*
 * Lists files and folders as sorted paths, and notices when a file list changes.
 */
#include "model/folder_listing.h"

#include <QDirIterator>

#include <utility>

namespace {

QStringList List(const QString& p_folder, QDir::Filters p_kind, QDirIterator::IteratorFlags p_depth = {})
{
    // An empty path would stand for the working folder.
    if (p_folder.isEmpty())
        return {};
    QStringList paths;
    for (QDirIterator entries(p_folder, p_kind | QDir::Hidden | QDir::NoDotAndDotDot, p_depth); entries.hasNext();)
        paths.append(entries.next());
    // The iterator promises no order, and HasChanged compares lists entry by entry.
    paths.sort();
    return paths;
}

} // namespace

QStringList FilesIn(const QString& p_folder)
{
    return List(p_folder, QDir::Files);
}

QStringList FoldersIn(const QString& p_folder)
{
    return List(p_folder, QDir::Dirs);
}

QStringList FilesUnder(const QString& p_folder)
{
    return List(p_folder, QDir::Files, QDirIterator::Subdirectories);
}

bool FolderWatch::HasChanged(const QString& p_folder)
{
    // An unset optional differs even from an empty list, hence the first yes. Only paths are
    // compared, not contents.
    const auto previous = std::exchange(_files, FilesUnder(p_folder));
    return previous != _files;
}
