/*
 * Lays a picture file over the map and lets keys move, scale, fade and hide it. OnBegin restores
 * the picture named in the map and Success takes a newly picked one; both go through Load, which
 * sets _picture only if the file can be read. Position, scale and opacity are written straight
 * into CurrentMap(), while _picture and _isHidden live in this panel.
 */
#include "ui/battle/map/map_overlay_manager.h"

#include "content/mod.h"
#include "content/mod_loader.h"
#include "content/mod_media.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/numerics.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/model_events.h"
#include "model/player_settings.h"

#include <QDir>
#include <QDirIterator>

namespace {
constexpr QLatin1StringView kOverlaysFolder{"Overlays"};
constexpr float kUsualScale = 5;
constexpr float kOpacityStep = 0.1f;

bool IsFast()
{
    return Input::IsHeld(KeyCode::LeftShift);
}

// A map that came with a mod names the picture by its path on the author's machine.
QString FindLocalCopy(const QString& p_path)
{
    QString found = p_path;
    if (!p_path.contains(ModFolders::kRoot) || !p_path.contains(kOverlaysFolder))
        return found;
    // The search does not stop at a match: with several, the last file found wins. With none, the
    // path is returned as it came.
    for (const std::shared_ptr<Mod>& mod : MenuState::activeMods) {
        if (!p_path.contains(mod->name))
            continue;
        // Wherever they lie in the mod, in the order of their paths.
        QStringList folders;
        QDirIterator below(mod->installLocation, {kOverlaysFolder}, QDir::Dirs | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (below.hasNext())
            folders.append(below.next());
        // QDirIterator promises no order, so without sorting the winning file could differ between
        // machines.
        folders.sort();
        for (const QString& folder : folders)
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                if (p_path.contains(file.fileName()))
                    found = file.absoluteFilePath();
    }
    return found;
}
} // namespace

void MapOverlayManager::OnBegin()
{
    Map& map = CurrentMap();
    if (map.OverlayPath.isEmpty())
        return;
    map.OverlayPath = FindLocalCopy(map.OverlayPath);
    Load(map.OverlayPath);
}

void MapOverlayManager::Success(const QUrl& p_file)
{
    isPicking = false;
    // A refused file leaves both the map and the picture on display unchanged.
    if (!Load(p_file.toLocalFile()))
        return;
    Map& map = CurrentMap();
    // The first picture starts fully opaque; a replacement keeps the opacity already chosen.
    if (map.OverlayPath.isEmpty())
        map.OverlayOpacity = 1;
    map.OverlayPath = _picture;
}

bool MapOverlayManager::Load(const QString& p_path)
{
    PlayClick();
    const QFileInfo file(p_path);
    // A relative path would depend on the working directory, so it is refused before the file is
    // tried.
    if (!file.isAbsolute() || !file.isFile() || !MediaDecoder::Current().CanDecodePicture(p_path)) {
        emit ModelEvents::Get().ToastRequested(LocalizationManager::Translate("info-unreadable picture"));
        return false;
    }
    _picture = p_path;
    Announce();
    return true;
}

QUrl MapOverlayManager::StartFolder() const
{
    return QUrl::fromLocalFile(Files::DataPath(ModFolders::kRoot));
}

float MapOverlayManager::Scale() const
{
    // A stored 0 means that no scale is set. The scale keys multiply this value, so starting from
    // 0 they could never change it.
    return CurrentMap().OverlayScale != 0 ? CurrentMap().OverlayScale : kUsualScale;
}

void MapOverlayManager::OnFrame()
{
    if (_picture.isEmpty() || Input::IsTyping())
        return;
    const bool isToggled = Input::WasPressed(PlayerSettings::GetInstance().ToggleOverlay);
    _isHidden ^= isToggled;
    // The array makes all three methods run in every frame, so moving and scaling work together.
    // Joined with ||, the first change would skip the rest.
    const bool changes[] = {isToggled, FollowScaleKeys(), FollowMoveKeys(), FollowOpacityKeys()};
    if (std::ranges::count(changes, true) > 0)
        Announce();
}

bool MapOverlayManager::FollowScaleKeys()
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    // One factor per frame: from the usual 5, a fast step up gives 5.25. Up wins if both keys are
    // held.
    if (Input::IsHeld(keys.ScaleOverlayUp))
        CurrentMap().OverlayScale = Scale() * (IsFast() ? 1.05f : 1.0001f);
    else if (Input::IsHeld(keys.ScaleOverlayDown))
        CurrentMap().OverlayScale = Scale() * (IsFast() ? 0.95f : 0.9999f);
    else
        return false;
    return true;
}

bool MapOverlayManager::FollowMoveKeys()
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    // Each key counts as 0 or 1, so opposite keys cancel out.
    const int right = Input::IsHeld(keys.MoveOverlayRight) - Input::IsHeld(keys.MoveOverlayLeft);
    const int up = Input::IsHeld(keys.MoveOverlayUp) - Input::IsHeld(keys.MoveOverlayDown);
    const float step = IsFast() ? 2.5f : 0.1f;
    CurrentMap().OverlayPosX += float(right) * step;
    CurrentMap().OverlayPosY += float(up) * step;
    return right != 0 || up != 0;
}

bool MapOverlayManager::FollowOpacityKeys()
{
    const PlayerSettings& keys = PlayerSettings::GetInstance();
    // One step for each press, unlike moving and scaling, which go on while the key is held.
    const int steps = Input::WasPressed(keys.IncreaseOverlayOpacity) - Input::WasPressed(keys.DecreaseOverlayOpacity);
    if (steps != 0)
        CurrentMap().OverlayOpacity = Clamp(CurrentMap().OverlayOpacity + float(steps) * kOpacityStep, 0, 1);
    return steps != 0;
}
