#pragma once

#include <QByteArray>
#include <QString>

// Everything here that can fail throws an Error that names the file.
namespace Files {

inline constexpr qint64 kLargestFile = qint64(512) << 20;

// The platform's standard place for the game's saves, settings and mods.
QString DataFolder();
QString DataPath(const QString& p_relativePath);

QByteArray Read(const QString& p_path, qint64 p_maxSize = kLargestFile);
// Whole or not at all: if it fails, the old file is untouched. The folder must exist.
void Write(const QString& p_path, const QByteArray& p_bytes);
// Makes the folder too, and leaves alone a file that already holds these bytes.
void WriteIfChanged(const QString& p_path, const QByteArray& p_bytes);
void MakeFolder(const QString& p_path);
// Renames a file that could not be read, which may still be of use to its author.
void MoveAside(const QString& p_path);

// A single file or folder name: no separator, no control character, and neither "." nor "..".
bool IsPlainName(QStringView p_name);
// The only way for a name from a file, a mod, a peer or the keyboard to become part of a path.
QString Child(const QString& p_folder, const QString& p_name);
// For a file that is merely named after an outside text: drops whatever Child would refuse.
QString ToPlainName(QString p_text);

} // namespace Files
