#pragma once

#include <QStringList>

// The read-only assets that come with the game.
namespace BuiltIn {

// "share/salient", beside the folder of the running program.
QString Folder();
QString Path(const QString& p_relativePath);

// The file behind a resource path such as "Flags/France", or a null string. These look names up in a listing made
// once, so a path may be built from outside text.
QString FindPicture(const QString& p_resourcePath);
QString FindSound(const QString& p_resourcePath);
bool HasPicture(const QString& p_resourcePath);

// The sorted resource paths under a folder such as "Music".
QStringList ListPictures(const QString& p_folder);
QStringList ListSounds(const QString& p_folder);

} // namespace BuiltIn
