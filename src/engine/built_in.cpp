/*
 * Finds the assets that come with the game. The first lookup walks the resources folder and sorts
 * its files by extension into two tables, pictures and sounds; later lookups and listings read
 * those tables only, so a file added while the program runs is not seen.
 */
#include "engine/built_in.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QHash>

namespace {

using FileByResourcePath = QHash<QString, QString>;

struct Manifest {
    FileByResourcePath pictures;
    FileByResourcePath sounds;
};

Manifest ListResources()
{
    Manifest manifest;
    const QString root = BuiltIn::Path("resources/");
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        const qsizetype dot = file.lastIndexOf(u'.');
        // The root ends in a slash, so "Flags/France.svg" under it gives the key "Flags/France".
        // Files of one kind that differ only in extension share a key, and the one visited last
        // wins.
        const QString resourcePath = file.mid(root.size(), dot - root.size());
        const QStringView extension = QStringView(file).mid(dot + 1);
        if (extension == u"ogg")
            manifest.sounds.insert(resourcePath, file);
        else if (extension == u"svg" || extension == u"png" || extension == u"jpg")
            manifest.pictures.insert(resourcePath, file);
    }
    return manifest;
}

const Manifest& Resources()
{
    static const Manifest manifest = ListResources();
    return manifest;
}

QStringList PathsUnder(const FileByResourcePath& p_files, const QString& p_folder)
{
    QStringList paths = p_files.keys();
    // The added slash keeps "Music" from also matching "MusicOld/Theme". Paths in deeper folders
    // do match.
    paths.removeIf([prefix = p_folder + u'/'](const QString& p_path) { return !p_path.startsWith(prefix); });
    paths.sort();
    return paths;
}

} // namespace

QString BuiltIn::Folder()
{
    // Kept from the first call on, so the application object must exist by then.
    static const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/salient");
    return folder;
}

QString BuiltIn::Path(const QString& p_relativePath)
{
    return Folder() + u'/' + p_relativePath;
}

QString BuiltIn::FindPicture(const QString& p_resourcePath)
{
    return Resources().pictures.value(p_resourcePath);
}

QString BuiltIn::FindSound(const QString& p_resourcePath)
{
    return Resources().sounds.value(p_resourcePath);
}

bool BuiltIn::HasPicture(const QString& p_resourcePath)
{
    return Resources().pictures.contains(p_resourcePath);
}

QStringList BuiltIn::ListPictures(const QString& p_folder)
{
    return PathsUnder(Resources().pictures, p_folder);
}

QStringList BuiltIn::ListSounds(const QString& p_folder)
{
    return PathsUnder(Resources().sounds, p_folder);
}
