/*
 * Carries the player's account on the turn-exchange server: choosing the server, signing up and
 * in, resetting the password, signing out and deleting the account. Each request checks the typed
 * fields, posts them, and lets its reply handler turn the answer into a toast or the next step. A
 * login or registration that brings back a token ends in ShowSignedIn, which fills PlayerSettings
 * and the form, sets the token, loads the lists and opens the realtime connection. The panels
 * themselves are flags that the small open and close methods switch.
 */
#include "localisation/localization_manager.h"
#include "menus/main_menu.h"
#include "model/mail_address.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "model/turn_exchange_words.h"
#include "online/chat_box.h"
#include "online/host_panel.h"
#include "online/multiplayer_menu.h"
#include "online/pbem_turns.h"
#include "online/realtime.h"
#include "online/room_connection.h"
#include "online/turn_exchange.h"

#include <QRegularExpression>

namespace {
using namespace TurnExchangeWords;
// Matched exactly: a 500 gets the server error toast, while a 503 counts as any other refusal and
// shows its own text.
constexpr int kServerError = 500;

// Spaces alone count as blank, but callers send the text as typed, so a name with spaces around it
// passes and keeps them.
bool IsBlank(const QString& p_text)
{
    return p_text.trimmed().isEmpty();
}

// The replies of /login, /register and /delete: their words, then a server error, then any other refusal.
bool IsAccepted(const ExchangeReply& p_reply)
{
    // The known words are compared before the status, so such a word gets its own toast even with
    // a 500, and is a refusal even with a success status.
    const QString text = p_reply.Text();
    if (p_reply.HasFailed()) {
        ShowOnlineMessage({}, p_reply.failure);
    } else if (text == kNoRecords) {
        ShowOnlineMessage("error-missing user");
    } else if (text == kInvalidInput) {
        ShowOnlineMessage("error-invalid password");
    } else if (text == kAlreadyRegistered) {
        ShowOnlineMessage("error-username email taken");
    } else if (text == kInvalidEmail) {
        ShowOnlineMessage("error-invalid email");
    } else if (p_reply.status == kServerError) {
        ShowOnlineMessage("error-server error");
    } else if (!p_reply.IsSuccess()) {
        // The server's text is cut to 100 characters, so that a whole error page cannot fill the
        // toast.
        ShowOnlineMessage("error-request refused", p_reply.Text().left(100));
    } else {
        return true;
    }
    return false;
}

// Only a success status counts, and its status name is all that a refusal shows.
bool IsAcceptedWithStatus(const ExchangeReply& p_reply)
{
    if (p_reply.HasFailed()) {
        ShowOnlineMessage({}, p_reply.failure);
        return false;
    }
    if (!p_reply.IsSuccess()) {
        ShowOnlineMessage({}, p_reply.StatusName());
        return false;
    }
    return true;
}
} // namespace

void ShowOnlineMessage(const QString& p_key, const QString& p_suffix)
{
    // An empty key is not looked up: the suffix is then the whole toast, which is how failures
    // with a text of their own are shown. With both, the suffix follows the translation directly,
    // with no separator added.
    emit ModelEvents::Get().ToastRequested((p_key.isEmpty() ? QString() : LocalizationManager::Translate(p_key)) +
                                           p_suffix);
}

void MultiplayerMenu::OpenAccount()
{
    PlayClick();
    isSignInShown = false;
    isSignUpShown = true;
}

// Also brings back the sign-in form, which OpenAccount had hidden.
void MultiplayerMenu::CloseSignupPanel()
{
    PlayClick();
    isSignUpShown = false;
    isSignInShown = true;
}

void MultiplayerMenu::ManageEULAPanel()
{
    PlayClick();
    isEulaShown = !isEulaShown;
}

// A toggle, so one call both opens and closes the panel; ClosePasswordRequestPanel closes it
// whatever its state.
void MultiplayerMenu::ManageResetPanel()
{
    PlayClick();
    isResetShown = !isResetShown;
}

void MultiplayerMenu::ClosePasswordRequestPanel()
{
    PlayClick();
    isResetShown = false;
}

void MultiplayerMenu::OpenDeleteAccountPanel()
{
    PlayClick();
    isDeleteShown = true;
}

void MultiplayerMenu::CloseDeleteAccountPanel()
{
    PlayClick();
    isDeleteShown = false;
}

// Signing out leaves the name for the next sign-in, and nothing that would sign in without the player.
void MultiplayerMenu::CloseLobbiesPanel()
{
    PlayClick();
    isLobbiesShown = false;
    // The form and the settings each hold the password, and both must lose it, since OnBegin fills
    // the form from the settings. The name that stays also makes OnBegin show the sign-in form and
    // not the sign-up one.
    signInPassword = QString();
    PlayerSettings::GetInstance().Password = QString();
    Attempt(PlayerSettings::Save);
}

bool MultiplayerMenu::UseServer(const QString& p_typed)
{
    // A null result, not merely an empty one, means that the text was refused.
    const QString kept = TurnExchange::CheckServer(p_typed);
    if (kept.isNull()) {
        ShowOnlineMessage("error-invalid server");
        return false;
    }
    // The field takes the form that CheckServer returned, even when that is the server already in
    // use.
    server = kept;
    PlayerSettings& settings = PlayerSettings::GetInstance();
    // Entering the same server again must not cost the player the sign-in, so everything below is
    // skipped.
    if (kept == settings.TurnServer)
        return true;
    settings.TurnServer = kept;
    // A sign-in holds only on the server that gave it, and the rooms and the chat were on that one too.
    TurnExchange::ForgetToken();
    // The account stays in the settings and the form, so the player can sign in on the new server
    // without typing it again.
    isLobbiesShown = false;
    if (MultiplayerChat::instance)
        MultiplayerChat::instance->Disconnect();
    Realtime::Connection().Disconnect();
    Attempt(PlayerSettings::Save);
    return true;
}

// The account is remembered only once the server has taken the password.
void MultiplayerMenu::SignIn(const QString& p_name, const QString& p_password)
{
    PlayClick();
    if (IsBlank(p_name))
        return ShowOnlineMessage("error-empty username");
    if (IsBlank(p_password))
        return ShowOnlineMessage("error-empty password");
    // The old token goes before the request, so a refused sign-in leaves none behind.
    TurnExchange::ForgetToken();
    // The name and password are captured by value, as the reply can come after this method has
    // returned. The server gets the hash, but the settings keep the password as typed: OnBegin
    // passes it through here again, where a stored hash would be hashed twice.
    TurnExchange::Post(
        "/login",
        {{"username", p_name}, {"password", TurnExchange::Sha256(p_password)}, {"platform", TurnExchange::kPlatform}},
        this, [this, p_name, p_password](const ExchangeReply& p_reply) {
            if (!IsAccepted(p_reply))
                return;
            // An accepted reply must still carry a token; with any other body no account is
            // stored.
            if (!TurnExchange::IsToken(p_reply.body))
                return ShowOnlineMessage("error-request refused", p_reply.Text().left(100));
            ShowSignedIn(p_name, p_password, p_reply.body);
            // Cleared only on success. While it is set, a newly created menu opens on this panel
            // and tries the sign-in again.
            MenuState::needsToLoadMultiplayerMenu = false;
            Attempt(PlayerSettings::Save);
            // Comes after ShowSignedIn has set the token. The lists are fetched again afterwards,
            // because a turn that was handed on changes whose turn it is.
            PbemTurns::SendHeldTurns(this, [this] { Refresh(); });
        });
}

void MultiplayerMenu::SignUp(const QString& p_name, const QString& p_password, const QString& p_email, bool p_agreed)
{
    PlayClick();
    // The first check that fails shows its toast and ends the method, so nothing is posted until
    // all of them pass.
    if (!p_agreed)
        return ShowOnlineMessage("error-no agreements");
    if (IsBlank(p_name))
        return ShowOnlineMessage("error-empty username");
    if (IsBlank(p_password))
        return ShowOnlineMessage("error-empty password");
    if (!CheckEmailAddress(p_email))
        return ShowOnlineMessage("error-invalid email");
    TurnExchange::ForgetToken();
    TurnExchange::Post("/register",
                       {{"username", p_name},
                        {"password", TurnExchange::Sha256(p_password)},
                        {"email", p_email},
                        {"platform", TurnExchange::kPlatform}},
                       this, [this, p_name, p_password](const ExchangeReply& p_reply) {
                           if (!IsAccepted(p_reply))
                               return;
                           if (!TurnExchange::IsToken(p_reply.body))
                               return ShowOnlineMessage("error-request refused", p_reply.Text().left(100));
                           // Registering signs the player in without a /login after it. The forms
                           // are switched so that the sign-in form is the one left when the
                           // lobbies close.
                           isSignUpShown = false;
                           isSignInShown = true;
                           ShowSignedIn(p_name, p_password, p_reply.body);
                           // The menu reads the settings file again after every battle, and a game by mail comes
                           // back signed in only with the account in it.
                           Attempt(PlayerSettings::Save);
                       });
}

// Changes the settings in memory only; both callers save them afterwards. The order matters:
// Refresh reads the username from the settings for its search, so the name and the token have to
// be in place before it runs.
void MultiplayerMenu::ShowSignedIn(const QString& p_name, const QString& p_password, const QByteArray& p_token)
{
    PlayerSettings& settings = PlayerSettings::GetInstance();
    settings.Username = p_name;
    settings.Password = p_password;
    signInName = p_name;
    signInPassword = p_password;
    TurnExchange::SetToken(p_token);
    isLobbiesShown = true;
    Refresh();
    Realtime::ConnectToMultiplayer();
}

bool MultiplayerMenu::CheckEmailAddress(const QString& p_text)
{
    return MailAddress::IsValid(p_text);
}

void MultiplayerMenu::RequestNewPassword(const QString& p_name, const QString& p_email)
{
    PlayClick();
    if (IsBlank(p_name))
        return ShowOnlineMessage("error-empty username");
    if (IsBlank(p_email))
        return ShowOnlineMessage("error-empty email");
    TurnExchange::Post("/password_request", {{"username", p_name}, {"email", p_email}}, this,
                       [this](const ExchangeReply& p_reply) {
                           if (!IsAcceptedWithStatus(p_reply))
                               return;
                           // A success status does not settle it here: the three known words are
                           // refusals that arrive with one. Any other text opens the PIN step.
                           const QString text = p_reply.Text();
                           if (text == kMissingInformation)
                               ShowOnlineMessage("error-missing information");
                           else if (text == kInvalidEmail)
                               ShowOnlineMessage("error-invalid email");
                           else if (text == kInvalidUsername)
                               ShowOnlineMessage("error-invalid username");
                           else
                               isPinRequested = true;
                       });
}

// A blank password could never sign in, so it is refused here.
void MultiplayerMenu::SetNewPassword(const QString& p_name, const QString& p_password, const QString& p_confirmation,
                                     const QString& p_pin)
{
    PlayClick();
    // The confirmation is compared here and is not part of the request.
    if (p_password != p_confirmation)
        return ShowOnlineMessage("error-passwords dont match");
    if (IsBlank(p_password))
        return ShowOnlineMessage("error-empty password");
    TurnExchange::Post("/password_reset",
                       {{"username", p_name}, {"password", TurnExchange::Sha256(p_password)}, {"pin", p_pin}}, this,
                       [this](const ExchangeReply& p_reply) {
                           if (!IsAcceptedWithStatus(p_reply))
                               return;
                           // The reverse of RequestNewPassword: only the one expected text counts
                           // as done, and any other is a failure.
                           if (p_reply.Text() != kPasswordChanged)
                               return ShowOnlineMessage("error-password reset");
                           ManageResetPanel();
                           ShowOnlineMessage("info-password reset");
                       });
}

// The account is forgotten whole, password included, before the settings are saved.
void MultiplayerMenu::DeleteAccount(const QString& p_name, const QString& p_password)
{
    PlayClick();
    if (p_name.isEmpty())
        return ShowOnlineMessage("error-empty username");
    if (p_password.isEmpty())
        return ShowOnlineMessage("error-empty password");
    // Nothing changes on this device until the server has accepted, so a refused deletion leaves
    // the account as it was.
    TurnExchange::Post(
        "/delete",
        {{"username", p_name}, {"password", TurnExchange::Sha256(p_password)}, {"platform", TurnExchange::kPlatform}},
        this, [this](const ExchangeReply& p_reply) {
            if (!IsAccepted(p_reply))
                return;
            // Clears the password but keeps the name, as for a plain sign-out, which is why the
            // name is cleared separately below.
            CloseLobbiesPanel();
            ClosePasswordRequestPanel();
            CloseSignupPanel();
            CloseDeleteAccountPanel();
            signInName = QString();
            signInPassword = QString();
            PlayerSettings& settings = PlayerSettings::GetInstance();
            // Without a username GetAllGamesAsync skips its request, and with both fields empty
            // OnBegin chooses the sign-up form.
            settings.Username = QString();
            settings.Password = QString();
            TurnExchange::ForgetToken();
            // The rooms and the chat let go of the name as well.
            if (MultiplayerChat::instance)
                MultiplayerChat::instance->Disconnect();
            Realtime::Connection().Disconnect();
            if (MainMenu::instance)
                MainMenu::instance->CloseAllPanel();
            else
                Attempt(PlayerSettings::Save);
        });
}
