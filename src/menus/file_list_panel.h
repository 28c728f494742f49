#pragma once

#include "ui/panel.h"

// A line of a list of game files: a file, or the heading of those below it.
struct FileRow {
    Q_GADGET
    ROW_FIELD(QString, text)
    ROW_FIELD(QString, path)
    ROW_FIELD(QString, detail)
    ROW_FIELD(bool, wonAsAllies)
    ROW_FIELD(bool, wonAsAxis)

    bool operator==(const FileRow&) const = default;
};

// A panel that keeps its list in step with a folder of the data folder for as long as it is shown.
class FileListPanel : public Panel {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    PANEL_ROWS(FileRow, files)
    PANEL_PROPERTY(QString, selectedPath)

public:
    void OnShow() override { _watcher = CR_CheckFiles(); }
    void OnHide() override { _watcher.Stop(); }

    Q_INVOKABLE void Browse();

protected:
    explicit FileListPanel(const QString& p_folderName);

    virtual void RefreshList() = 0;
    // Empty for a heading.
    QString PathAt(int p_row) const { return files.Has(p_row) ? files[p_row].path : QString(); }

    const QString _folder;

private:
    Routine CR_CheckFiles();

    Routine _watcher;
};
