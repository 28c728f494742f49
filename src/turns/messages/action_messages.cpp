/*
 * Receives remote calls by name and decides whether the sender may make them before a handler
 * runs. ReceiveActionMessage looks for the name in kMessages, Admit checks the sender's role and
 * unpacks the payload into a Call, and Run executes it. Unpacking is kept apart from running so
 * that an unfit payload is dropped with a debug line before it can change anything, whereas a
 * handler that throws shows the player a message.
 */
#include "turns/messages/action_messages.h"

#include "engine/error.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/line_data.h"
#include "model/model_events.h"
#include "model/notification.h"
#include "model/player.h"
#include "model/room.h"
#include "model/tile.h"
#include "model/turn_state.h"
#include "model/unit.h"
#include "turns/messages/handlers.h"

#include <functional>

namespace {
// Who may send a message.
enum class From {
    Host,
    // The member who plays the current side; the host plays the computer's.
    SideOnTurn,
    HostOrSideOnTurn,
    // Or a waiting member, when the first argument names its own side.
    HostOrSideOnTurnOrOwner
};

// A message whose arguments have all been read.
struct Call {
    // Holds its own copy of handler and arguments, so it can run after the payload has gone.
    std::function<void()> run;
    // Empty unless the first argument is a QString; Admit reads it as the name of the sender's own
    // side.
    QString firstText;
    QString lastText;
};

// The tag argument picks the overload. Function templates cannot be partly specialised, so the
// optional case is a second, more specialised overload that wins whenever the handler's parameter
// is a std::optional.
template <class T> T Read(const ObjectGraph& p_message, int p_index, std::type_identity<T>)
{
    return p_message.Argument<T>(p_index);
}

// An optional argument of another type counts as left out.
template <class T>
std::optional<T> Read(const ObjectGraph& p_message, int p_index, std::type_identity<std::optional<T>>)
{
    try {
        return p_index < p_message.ArgumentCount() ? std::optional(p_message.Argument<T>(p_index)) : std::nullopt;
    } catch (const Error&) {
        return std::nullopt;
    }
}

template <class T> QString TextOf(const T& p_argument)
{
    if constexpr (std::is_same_v<T, QString>)
        return p_argument;
    else
        return {};
}

// The argument types are deduced from the handler, so its signature is the message format:
// changing a parameter changes which payloads are accepted.
template <class... Arguments> Call Bind(void (*p_handler)(Arguments...), const QByteArray& p_payload)
{
    const ObjectGraph message = StaticClass::ConvertByteArrayToObject(p_payload);
    const auto arguments = [&]<size_t... Index>(std::index_sequence<Index...>)
    {
        // Elements in braces are evaluated from left to right, so arguments are read in order and
        // the first unfit one throws.
        return std::tuple<Arguments...>{Read(message, Index, std::type_identity<Arguments>())...};
    }
    (std::index_sequence_for<Arguments...>());
    // For a handler with a single argument both texts are the same one.
    return {[=] { std::apply(p_handler, arguments); }, TextOf(std::get<0>(arguments)),
            TextOf(std::get<sizeof...(Arguments) - 1>(arguments))};
}

// A message without arguments is not even unpacked.
Call Bind(void (*p_handler)(), const QByteArray&)
{
    return {p_handler, {}, {}};
}

// Throws `Error` unless the payload holds the handler's arguments.
template <auto Handler> Call Decode(const QByteArray& p_payload)
{
    // As a template argument the handler vanishes from the type, so handlers of every signature
    // fit the one function pointer type that the table stores.
    return Bind(Handler, p_payload);
}

// Two rows share kSyncPlayer: the host reaches the handler that also takes the country, the member
// on turn the plain one. A host who is on turn himself gets the first, because it stands higher in
// the table.
struct MessageKind {
    QLatin1StringView name;
    From from;
    Call (*decode)(const QByteArray&);
    // What the player is told has failed; "%1" is the last argument. Null: the failure speaks for itself.
    const char* failure;
};

using enum From;

// Of two rows with one name, the first that admits the sender counts.
// clang-format off
constexpr MessageKind kMessages[] = {
    {Rpc::kSyncUnit,               HostOrSideOnTurn, Decode<RPC_SyncUnit>,               " sync unit"},
    {Rpc::kAttackUnit,             HostOrSideOnTurn, Decode<RPC_AttackUnit>,             " attack unit"},
    {Rpc::kAddUnit,                HostOrSideOnTurn, Decode<RPC_AddUnit>,                " add unit"},
    {Rpc::kRemoveUnit,             HostOrSideOnTurn, Decode<RPC_RemoveUnit>,             " remove unit"},
    {Rpc::kMoveUnit,               HostOrSideOnTurn, Decode<RPC_MoveUnit>,               " move unit"},
    {Rpc::kSwapUnits,              HostOrSideOnTurn, Decode<RPC_SwapUnits>,              " swap units"},
    {Rpc::kKillUnit,               HostOrSideOnTurn, Decode<RPC_KillUnit>,               " delete unit"},
    {Rpc::kRedeployUnit,           HostOrSideOnTurn, Decode<RPC_DespawnUnit>,            " redeploy unit"},
    {Rpc::kDespawnUnit,            HostOrSideOnTurn, Decode<RPC_DespawnUnit>,            " despawn unit"},
    {Rpc::kSpawnUnit,              HostOrSideOnTurn, Decode<RPC_SpawnUnit>,              " spawn unit"},
    {Rpc::kEmbarkDisembark,        HostOrSideOnTurn, Decode<RPC_EmbarkDisembark>,        " embark %1"},
    {Rpc::kShowDamage,             HostOrSideOnTurn, Decode<RPC_ShowDamage>,             " show damage"},
    {Rpc::kDisplayXP,              HostOrSideOnTurn, Decode<RPC_DisplayXP>,              " show XP"},
    {Rpc::kDisplayLevelUp,         HostOrSideOnTurn, Decode<RPC_DisplayLevelUp>,         " show level up"},
    {Rpc::kDisplayFuelLoss,        HostOrSideOnTurn, Decode<RPC_DisplayFuelLoss>,        " display fuel loss"},
    {Rpc::kDisplayAmmoLoss,        HostOrSideOnTurn, Decode<RPC_DisplayAmmoLoss>,        " display ammo loss"},
    {Rpc::kPlaySound,              HostOrSideOnTurn, Decode<RPC_PlaySound>,              " play sound"},
    {Rpc::kShowRelationshipWindow, HostOrSideOnTurn, Decode<RPC_ShowRelationshipWindow>, " show relationship window"},
    {Rpc::kSyncTile,               HostOrSideOnTurn, Decode<RPC_SyncTile>,               " sync tile"},
    {Rpc::kCaptureVP,              HostOrSideOnTurn, Decode<RPC_CaptureVP>,              " capture Victory Point"},
    {Rpc::kSyncPlayer,             Host,             Decode<RPC_SyncPlayerAndCountry>,   " sync player"},
    {Rpc::kSyncPlayer,             SideOnTurn,       Decode<RPC_SyncPlayer>,             " sync player"},
    {Rpc::kSyncNotifications,      HostOrSideOnTurn, Decode<RPC_SyncNotifications>,      " sync notifications"},
    {Rpc::kSyncLineDatas,   HostOrSideOnTurnOrOwner, Decode<RPC_SyncLineDatas>,          nullptr},
    {Rpc::kEndTurn,                SideOnTurn,       Decode<RPC_EndTurn>,                nullptr},
    {Rpc::kUpdateAIProgressBar,    Host,             Decode<RPC_UpdateAIProgressBar>,    " update AI progress bar"},
    {Rpc::kCountryChange,          Host,             Decode<RPC_CountryChange>,          " country change"},
    {Rpc::kAddPlayer,              Host,             Decode<RPC_AddPlayer>,              " add player"},
    {Rpc::kRemovePlayer,           Host,             Decode<RPC_RemovePlayer>,           " remove player"},
    {Rpc::kSyncEvents,             HostOrSideOnTurn, Decode<RPC_SyncEvents>,             " sync events"},
    {Rpc::kSyncMap,                Host,             Decode<RPC_SyncMap>,                nullptr},
};
// clang-format on

bool IsAmongMembers(const QString& p_nickname)
{
    // Kept in a local so that the search and the comparison with end() use the same list.
    const std::vector<RoomMember> members = Room::Current()->Members();
    return std::ranges::find(members, p_nickname, &RoomMember::nickname) != members.end();
}

// The host plays the computer's sides, and a side whose member has left the room or was away during its turn.
bool Plays(const RoomMember& p_member, const Player* p_side)
{
    // Null when there is no current side or when a name in a message matches no player.
    if (!p_side)
        return false;
    // For a computer's side the answer is simply whether the member is the host. For a human's
    // side the host gets in only if its member is absent from the room or the side was left to
    // him; everyone else, and the host otherwise, goes on to the comparison of nicknames.
    if (p_side->IsComputer ||
        (p_member.isHost && (!IsAmongMembers(p_side->Nickname) || TurnState::sidesLeftToHost.contains(p_side->Name))))
        return p_member.isHost;
    // An empty nickname must not match a side that has none either.
    return !p_member.nickname.isEmpty() && p_member.nickname == p_side->Nickname;
}

bool HasTheSay(const RoomMember& p_sender, From p_from)
{
    // Being host is not enough for a SideOnTurn row, nor is playing the current side enough for a
    // Host row; the other values accept either. The owner's case needs the arguments and is
    // settled in Admit.
    return (p_from != SideOnTurn && p_sender.isHost) || (p_from != Host && Plays(p_sender, TurnState::currPlayer));
}

std::optional<Call> Admit(const MessageKind& p_kind, const QByteArray& p_payload, const RoomMember& p_sender)
{
    const bool hasTheSay = HasTheSay(p_sender, p_kind.from);
    // A sender without the say is turned away before the payload is unpacked. Only the owner rows
    // go on, because their first argument has to be read to learn whose side is meant.
    if (!hasTheSay && p_kind.from != HostOrSideOnTurnOrOwner)
        return std::nullopt;
    try {
        Call call = p_kind.decode(p_payload);
        if (hasTheSay || Plays(p_sender, GameData::GetInstance().FindPlayerByName(call.firstText)))
            return call;
    } catch (const Error& error) {
        qDebug("Dropped %s: %s", p_kind.name.data(), error.what());
    }
    return std::nullopt;
}

QString DescribeFailure(const MessageKind& p_kind, const Call& p_call, const std::exception& p_failure)
{
    if (!p_kind.failure)
        return QString::fromUtf8(p_failure.what());
    // With " embark %1" and a last argument of "X", the translated opening is followed by " embark
    // X". Rows without a placeholder are left as they are.
    return LocalizationManager::Translate("error-RPC processing") +
           QString(p_kind.failure).replace("%1", p_call.lastText);
}

void Run(const MessageKind& p_kind, const Call& p_call)
{
    // The guard lasts until the function returns, so it covers the failure message as well.
    const TurnState::Muting muted(true);
    try {
        p_call.run();
    } catch (const std::exception& failure) {
        emit ModelEvents::Get().ToastRequested(DescribeFailure(p_kind, p_call, failure));
    }
}
} // namespace

void ReceiveActionMessage(const QString& p_name, const QByteArray& p_payload, const RoomMember& p_sender)
{
    for (const MessageKind& kind : kMessages) {
        // A row that turns the sender away does not end the search, since a later row of the same
        // name may admit him. The first admitted call returns, so no message runs twice; an
        // unknown name falls through without a word.
        if (const std::optional<Call> call = kind.name == p_name ? Admit(kind, p_payload, p_sender) : std::nullopt)
            return Run(kind, *call);
    }
}
