#pragma once

#include <QHash>
#include <QString>
#include <vector>

// A picture or sound of a mod, and the name by which it is looked up.
struct ModdedFile {
    QString name;
    QString path;
};

// The active mods' files of one kind, in load order. Of several with one name, the first is found.
class ModdedMedia {
public:
    void Add(const QString& p_name, const QString& p_path)
    {
        _files.push_back({p_name, p_path});
        if (!_pathByName.contains(p_name))
            _pathByName.insert(p_name, p_path);
    }
    // The file's path; empty when no mod has one of that name.
    QString Find(const QString& p_name) const { return _pathByName.value(p_name); }

    auto begin() const { return _files.begin(); }
    auto end() const { return _files.end(); }
    const ModdedFile& operator[](size_t p_index) const { return _files[p_index]; }
    size_t size() const { return _files.size(); }
    bool empty() const { return _files.empty(); }
    void clear() { *this = {}; }

private:
    std::vector<ModdedFile> _files;
    QHash<QString, QString> _pathByName;
};
