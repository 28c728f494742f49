/*
 * Runs the battle's chat panel. In a game by mail, lines are added to the messages in GameData and
 * shown from there; otherwise a typed line leaves through the LineTyped signal.
 */
#include "ui/battle/hud/chat_box.h"

#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "ui/battle/ui_manager.h"

namespace {
// This prefix also identifies the player's own lines when unread ones are looked for, so both uses
// must share it.
QString OwnPrefix()
{
    return PlayerSettings::GetInstance().Username + " : ";
}

bool IsPlayedByMail()
{
    return CurrentMap().IsOnlineGame && !StaticClass::IsRealtimeMultiplayer();
}

std::vector<QString>& StoredLines()
{
    auto& messages = GameData::GetInstance().messages;
    messages.Create();
    return messages;
}
} // namespace

void ChatBox::OnCreate()
{
    UIManager::Register(BattlePanel::Chat, this);
    const auto& messages = GameData::GetInstance().messages;
    isOffered = CurrentMap().IsOnlineGame || StaticClass::IsRealtimeMultiplayer();
    // Only the last stored line counts: if somebody else wrote it, there is something to read.
    hasUnread = CurrentMap().IsOnlineGame && !messages.empty() && !messages.back().startsWith(OwnPrefix());
}

void ChatBox::ManageChatBox()
{
    PlayClick();
    SetShown(!IsShown());
    hasUnread = false;
    if (IsPlayedByMail())
        ShowStoredLines();
}

// False means that the text was not taken, because it was blank or the player has no name or
// password set.
bool ChatBox::SendMessage(const QString& p_text)
{
    PlayClick();
    if (p_text.trimmed().isEmpty())
        return false;
    const PlayerSettings& account = PlayerSettings::GetInstance();
    if (account.Username.isEmpty() || account.Password.isEmpty()) {
        UIManager::ShowMessage(LocalizationManager::Translate("error-need to be signed in"));
        return false;
    }

    if (IsPlayedByMail()) {
        StoredLines().push_back(OwnPrefix() + p_text);
        ShowStoredLines();
    } else {
        emit LineTyped(p_text);
    }
    return true;
}

void ChatBox::ShowStoredLines()
{
    lines = QStringList(StoredLines().begin(), StoredLines().end());
}
