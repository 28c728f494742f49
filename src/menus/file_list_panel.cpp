/*
 * Polls the panel's folder and calls the subclass's RefreshList when the watch reports a change.
 */
#include "menus/file_list_panel.h"

#include "engine/files.h"
#include "model/desktop.h"
#include "model/folder_listing.h"

namespace {

constexpr float kPollSeconds = 0.3f;

} // namespace

FileListPanel::FileListPanel(const QString& p_folderName) : _folder(Files::DataPath(p_folderName)) {}

void FileListPanel::Browse()
{
    PlayClick();
    Desktop::Current().OpenPath(_folder);
}

Routine FileListPanel::CR_CheckFiles()
{
    // The watch lives in the coroutine, so every showing starts with a fresh one.
    for (FolderWatch watch;;) {
        if (watch.HasChanged(_folder))
            RefreshList();
        co_await RealSeconds{kPollSeconds};
    }
}
