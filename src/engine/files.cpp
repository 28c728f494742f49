/*
 * Reads and writes whole files and builds paths in the game's data folder, reporting failures as
 * an Error. Writing goes through QSaveFile, which fills a temporary file and puts it in place of
 * the old one on commit. Child and ToPlainName rest on the same test of a name, but the first
 * refuses a bad one and the second repairs it.
 */
#include "engine/files.h"

#include "engine/error.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool IsForbiddenInName(QChar p_character)
{
    // The backslash is refused on every platform, not only where it separates folders.
    return p_character == u'/' || p_character == u'\\' || p_character < u' ';
}

[[noreturn]] void Fail(const char* p_action, const QString& p_path, const QString& p_reason)
{
    // Fills in all three at once, so a "%3" inside a file name is left as it is.
    throw Error(QString("Could not %1 \"%2\": %3").arg(p_action, QFileInfo(p_path).fileName(), p_reason));
}

bool Holds(const QString& p_path, const QByteArray& p_bytes)
{
    QFile file(p_path);
    // Comparing sizes first spares reading a file that must differ. A missing file has size 0 but
    // fails to open, so even empty contents get written.
    return file.size() == p_bytes.size() && file.open(QIODevice::ReadOnly) && file.readAll() == p_bytes;
}

// A write that is cut short, as on a disk that fills up, gives its reason only when the rest is tried.
bool WriteWhole(QIODevice& o_file, const QByteArray& p_bytes)
{
    for (qint64 done = 0, written = 0; done < p_bytes.size(); done += written) {
        written = o_file.write(p_bytes.constData() + done, p_bytes.size() - done);
        // Zero counts as a failure too, or the loop would never end.
        if (written <= 0)
            return false;
    }
    return true;
}

} // namespace

QString Files::DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Salient";
}

QString Files::DataPath(const QString& p_relativePath)
{
    return DataFolder() + u'/' + p_relativePath;
}

QByteArray Files::Read(const QString& p_path, qint64 p_maxSize)
{
    // A pipe or a device under the name of a file would never end.
    if (const QFileInfo info(p_path); info.exists() && !info.isFile())
        Fail("read", p_path, "it is not a file");
    QFile file(p_path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("read", p_path, file.errorString());
    // Checked before reading, so that a huge file is not loaded into memory first.
    if (file.size() > p_maxSize)
        Fail("read", p_path, "it is too large");
    QByteArray bytes = file.readAll();
    // A read that fails midway still returns the bytes it got; only the error tells.
    if (file.error() != QFileDevice::NoError)
        Fail("read", p_path, file.errorString());
    return bytes;
}

void Files::Write(const QString& p_path, const QByteArray& p_bytes)
{
    QSaveFile file(p_path);
    // Committing does not notice a failure of its own last flush.
    if (!file.open(QIODevice::WriteOnly) || !WriteWhole(file, p_bytes) || !file.flush() || !file.commit())
        Fail("write", p_path, file.errorString());
}

void Files::WriteIfChanged(const QString& p_path, const QByteArray& p_bytes)
{
    if (Holds(p_path, p_bytes))
        return;
    MakeFolder(QFileInfo(p_path).path());
    Write(p_path, p_bytes);
}

void Files::MakeFolder(const QString& p_path)
{
    // Succeeds as well if the folder is already there.
    if (!QDir().mkpath(p_path))
        throw Error(QString("Could not create the folder \"%1\"").arg(p_path));
}

void Files::MoveAside(const QString& p_path)
{
    QString aside = p_path + ".damaged";
    // Tries "x.damaged", "x.damaged2", "x.damaged3" and so on, so files moved aside earlier are
    // kept.
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = p_path + ".damaged" + QString::number(number);
    if (!QFile::rename(p_path, aside))
        throw Error(QString("The damaged file \"%1\" could not be moved aside.").arg(p_path));
}

bool Files::IsPlainName(QStringView p_name)
{
    return !p_name.isEmpty() && p_name != u"." && p_name != u".." && std::ranges::none_of(p_name, IsForbiddenInName);
}

QString Files::Child(const QString& p_folder, const QString& p_name)
{
    if (!IsPlainName(p_name))
        throw Error(QString("\"%1\" cannot be the name of a file").arg(p_name));
    return p_folder + u'/' + p_name;
}

QString Files::ToPlainName(QString p_text)
{
    // "a/../b" first becomes "a..b" and then "ab". Different texts can end up with the same name.
    p_text.removeIf(IsForbiddenInName).remove("..");
    // Whatever is left empty or as a single dot, such as "...", becomes "_".
    return IsPlainName(p_text) ? p_text : "_";
}
