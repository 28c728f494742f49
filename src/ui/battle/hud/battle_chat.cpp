#include "ui/battle/hud/battle_chat.h"

#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/helpers.h"
#include "model/map.h"
#include "model/player_settings.h"
#include "online/chat_box.h"
#include "online/turn_exchange.h"
#include "ui/battle/ui_manager.h"

namespace {
QString OwnPrefix()
{
    return PlayerSettings::GetInstance().Username + " : ";
}

bool IsPlayedByMail()
{
    return CurrentMap().IsOnlineGame && !StaticClass::IsRealtimeMultiplayer();
}

// Only an account writes in the battle's chat.
bool IsSignedIn()
{
    const PlayerSettings& account = PlayerSettings::GetInstance();
    if (!account.Username.isEmpty() && !account.Password.isEmpty())
        return true;
    UIManager::ShowMessage(LocalizationManager::Translate("error-need to be signed in"));
    return false;
}

std::vector<QString>& StoredLines()
{
    auto& messages = GameData::GetInstance().messages;
    messages.Create();
    return messages;
}
} // namespace

void BattleChat::OnCreate()
{
    UIManager::Register(BattlePanel::Chat, this);
    const auto& messages = GameData::GetInstance().messages;
    // Outside games by mail the box talks through the chat service, in the public channel when there is no room,
    // and that takes a player signed in on the server.
    const PlayerSettings& account = PlayerSettings::GetInstance();
    const bool isSignedIn = !account.Username.isEmpty() && !account.Password.isEmpty() && TurnExchange::HasToken();
    isLive = StaticClass::IsRealtimeMultiplayer() || (!CurrentMap().IsOnlineGame && isSignedIn);
    isOffered = CurrentMap().IsOnlineGame || isLive;
    hasUnread = CurrentMap().IsOnlineGame && !messages.empty() && !messages.back().startsWith(OwnPrefix());
    // The live chat is there from the start of a realtime battle, so that lines come in while the box is closed.
    if (isLive) {
        MultiplayerChat* chat = Scenes::Create<MultiplayerChat>();
        connect(chat, &Panel::Changed, this, [this, chat] { hasUnread = chat->hasUnread() && !IsShown(); });
        chat->mayWrite = [](const QString& p_text) { return p_text.trimmed().isEmpty() || IsSignedIn(); };
        chat->Open();
    }
}

void BattleChat::ManageChatBox()
{
    PlayClick();
    SetShown(!IsShown());
    hasUnread = false;
    if (IsShown() && MultiplayerChat::instance) {
        MultiplayerChat::instance->hasUnread = false;
        MultiplayerChat::instance->RefreshConnectedUsers();
    }
    if (IsPlayedByMail())
        ShowStoredLines();
}

bool BattleChat::SendMessage(const QString& p_text)
{
    PlayClick();
    if (p_text.trimmed().isEmpty())
        return false;
    if (!IsSignedIn())
        return false;

    if (IsPlayedByMail()) {
        StoredLines().push_back(OwnPrefix() + p_text);
        ShowStoredLines();
        return true;
    }
    return MultiplayerChat::instance && MultiplayerChat::instance->SendMessage_button(p_text);
}

void BattleChat::ShowStoredLines()
{
    lines = QStringList(StoredLines().begin(), StoredLines().end());
}
