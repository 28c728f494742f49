#include "server/turn_service.h"

#include "engine/error.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/player.h"
#include "model/stream/object_stream.h"
#include "model/turn_exchange_words.h"
#include "server/forms.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

namespace {
using namespace TurnExchangeWords;
using Status = QHttpServerResponse::StatusCode;
using Reply = ServerCore::Reply;

constexpr int kGameIdLength = 16;
constexpr int kLongestText = 120;
constexpr qint64 kMailSeconds = 30;
constexpr qint64 kSecondsAnUploadMayTake = 24 * 60 * 60;
// Of the other players' open games, a list shows the newest so many.
constexpr int kListedOpenGames = 100;
constexpr char kTooManyOpenGames[] = "Too many open games";

namespace GameStatus {
constexpr char kNew[] = "new"; // Hosted, not yet uploaded, and so not listed.
constexpr char kOpen[] = "open";
constexpr char kAwaiting[] = "awaiting";
constexpr char kArchived[] = "archived";
} // namespace GameStatus

Reply Malformed()
{
    return {"Malformed request", Status::BadRequest};
}

Reply NotSignedIn()
{
    return {"Sign in first", Status::Unauthorized};
}

Reply Forbidden(const QString& p_user)
{
    return {"Not allowed", Status::Forbidden, p_user};
}

Reply TooManyTries(const QString& p_user = {})
{
    return {"Too many attempts, try again later", Status::TooManyRequests, p_user};
}

// So many sign-ins wait for their passwords to be checked that this one had better come back in a moment.
Reply Busy()
{
    return {"Busy, try again later", Status::ServiceUnavailable};
}

constexpr char kInvalidPin[] = "Invalid PIN";

bool IsPlainText(const QString& p_text, int p_longest = kLongestText)
{
    if (p_text.size() > p_longest)
        return false;
    return std::ranges::none_of(p_text, [](QChar p_char) { return p_char.category() == QChar::Other_Control; });
}

QString NewGameId()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < kGameIdLength; ++i)
        id += QChar(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)]);
    return id;
}

// A game of ours that belongs to this id, and nothing after it: read through the same door as a save. Whatever
// followed the game would be kept and handed to the opponent.
bool IsGameFile(const QByteArray& p_bytes, const QString& p_id)
{
    try {
        const ObjectGraph graph(p_bytes);
        if (graph.Length() != p_bytes.size() || !graph.Holds<GameData>())
            return false;
        const auto game = graph.Root<GameData>();
        game->Validate();
        return game->map->IsOnlineGame && game->map->ID == p_id;
    } catch (const Error&) {
        return false;
    }
}

// A stored game, which its upload has already checked.
std::shared_ptr<GameData> StoredGame(const QByteArray& p_bytes)
{
    try {
        const ObjectGraph graph(p_bytes);
        if (!graph.Holds<GameData>())
            return nullptr;
        auto game = graph.Root<GameData>();
        return game && game->map ? game : nullptr;
    } catch (const Error&) {
        return nullptr;
    }
}

struct Game {
    QString id, host, join, turn, status, uploadedBy, reportedBy;
    int totalTurns = 0;

    bool HasPlayer(const QString& p_user) const { return p_user == host || (!join.isEmpty() && p_user == join); }
    QString OtherThan(const QString& p_user) const { return p_user == host ? join : host; }
    // The turn with this count is the one that the user has just handed on.
    bool HasJustReported(const QString& p_user, int p_turns) const
    {
        return reportedBy == p_user && totalTurns == p_turns;
    }
};

const QString kGameColumns = "g.id, g.user_host, g.user_join, g.user_turn, g.status, g.uploaded_by, g.reported_by, "
                             "g.total_turns";

// The game in the columns from the first on, if the row has one.
std::optional<Game> GameOfRow(const QSqlQuery& p_row, int p_first = 0)
{
    if (p_row.value(p_first).isNull())
        return std::nullopt;
    auto text = [&](int p_column) { return p_row.value(p_first + p_column).toString(); };
    return Game{text(0), text(1), text(2), text(3), text(4), text(5), text(6), p_row.value(p_first + 7).toInt()};
}

std::optional<Game> FindGame(Database& p_db, const QString& p_id)
{
    QSqlQuery& query = p_db.Run("SELECT " + kGameColumns + " FROM games g WHERE g.id = ?", {p_id});
    if (!query.next())
        return std::nullopt;
    return GameOfRow(query);
}

// The caller, and the game of this id if there is one, at the cost of one question to the database.
std::pair<std::optional<QString>, std::optional<Game>> CallerAndGame(Database& p_db, const ServerRequest& p_request,
                                                                     const QString& p_id)
{
    const auto token = Accounts::TokenValues(p_request.authorization);
    if (!token)
        return {};
    QSqlQuery& row = p_db.Run("SELECT caller.user_name, " + kGameColumns + " FROM (" + Accounts::kUserOfToken +
                                  ") caller LEFT JOIN games g ON g.id = ?",
                              *token + QVariantList{p_id});
    if (!row.next())
        return {};
    return {row.value(0).toString(), GameOfRow(row, 1)};
}

// Nothing when the password is right.
std::optional<Reply> RefusalOf(Accounts::SignIn p_result, const QString& p_user)
{
    switch (p_result) {
    case Accounts::SignIn::UnknownUser: return Reply{kNoRecords, Status::NotFound, p_user};
    case Accounts::SignIn::WrongPassword: return Reply{kInvalidInput, Status::Unauthorized, p_user};
    case Accounts::SignIn::TooManyTries: return TooManyTries(p_user);
    case Accounts::SignIn::Ok: break;
    }
    return std::nullopt;
}

// The form of /endturn and /endgame, which both name a game, a player and the turns played.
struct TurnReport {
    QString id;
    QString user;
    int turns = 0;
};

std::optional<TurnReport> ReadTurnReport(const QByteArray& p_body)
{
    const auto form = Forms::ReadForm(p_body, {"username", "mapID", "totalTurns"});
    if (!form)
        return std::nullopt;
    bool isNumber = false;
    TurnReport report{form->value("mapID"), form->value("username"), form->value("totalTurns").toInt(&isNumber)};
    if (!TurnService::IsGameId(report.id) || !isNumber || report.turns < 0 || report.user.isEmpty() ||
        !IsPlainText(report.user, 64))
        return std::nullopt;
    return report;
}

QJsonObject GameToJson(const QSqlQuery& p_row)
{
    static const char* const kNames[] = {"mapID",     "mapName", "mapYear",  "mapSize",   "mapNation", "userHost",
                                         "userJoin",  "userWin", "userLost", "userTurn",  "status",    "created_on",
                                         "last_turn", "start",   "end",      "totalTurns"};
    QJsonObject game;
    for (int i = 0; i < int(std::size(kNames)); ++i)
        game.insert(kNames[i], p_row.value(i).toString());
    return game;
}
} // namespace

TurnService::TurnService(ServerCore& p_core) : _core(p_core)
{
    const qint64 form = _core.Settings().largestForm;
    // The multipart wrapping around the game adds a few hundred bytes.
    const qint64 upload = _core.Settings().largestUpload + 4096;
    auto bind = [this](Reply (TurnService::*p_step)(const ServerRequest&)) {
        return [this, p_step](const ServerRequest& p_request) { return (this->*p_step)(p_request); };
    };
    // These wait for a PBKDF2.
    auto bindLater = [this](void (TurnService::*p_step)(const ServerRequest&, const ServerCore::Respond&)) {
        return [this, p_step](const ServerRequest& p_request, const ServerCore::Respond& p_respond) {
            (this->*p_step)(p_request, p_respond);
        };
    };
    _core.RouteLater("/register", form, bindLater(&TurnService::Register));
    _core.RouteLater("/login", form, bindLater(&TurnService::Login));
    _core.RouteLater("/delete", form, bindLater(&TurnService::DeleteAccount));
    _core.Route("/password_request", form, bind(&TurnService::RequestPin));
    _core.RouteLater("/password_reset", form, bindLater(&TurnService::ResetPassword));
    _core.Route("/search", form, bind(&TurnService::Search));
    _core.Route("/search_users", form, bind(&TurnService::SearchUsers));
    _core.Route("/host", form, bind(&TurnService::Host));
    _core.Route("/upload", upload, bind(&TurnService::Upload));
    _core.Route("/join", form, bind(&TurnService::Join));
    _core.Route("/startturn", form, bind(&TurnService::StartTurn));
    _core.Route("/delete_match", form, bind(&TurnService::DeleteMatch));
    _core.Route("/endturn", form, bind(&TurnService::EndTurn));
    _core.Route("/endgame", form, bind(&TurnService::EndGame));
}

bool TurnService::IsGameId(const QString& p_text)
{
    static const QRegularExpression plain("^[A-Za-z0-9]{1,64}$");
    return plain.match(p_text).hasMatch();
}

std::optional<QString> TurnService::Caller(const ServerRequest& p_request)
{
    return _core.Users().UserOfAuthorization(p_request.authorization);
}

void TurnService::Register(const ServerRequest& p_request, const Respond& p_respond)
{
    const auto refuse = [&](Reply p_reply) { p_respond([&] { return p_reply; }); };
    const auto form = Forms::ReadForm(p_request.body, {"username", "password", "email", "platform"});
    if (!form)
        return refuse(Malformed());
    const QString name = form->value("username");
    const QString email = form->value("email");
    if (!Accounts::IsAcceptableName(name))
        return refuse({kInvalidUsername, Status::BadRequest});
    if (!Accounts::IsAcceptableEmail(email))
        return refuse({kInvalidEmail, Status::BadRequest});
    if (!Accounts::IsDigest(form->value("password")) || !IsPlainText(form->value("platform"), 16))
        return refuse(Malformed());
    Accounts& users = _core.Users();
    if (users.IsTaken(name, email))
        return refuse({kAlreadyRegistered, Status::Conflict});
    if (!users.MaySignUp(p_request.address))
        return refuse(TooManyTries());
    const QString salt = Accounts::NewSalt();
    const QString platform = form->value("platform");
    if (!users.Derive(form->value("password"), salt, _core.Settings().passwordIterations,
                      [this, p_respond, name, email, platform, salt](const QString& p_derived) {
                          p_respond([&]() -> Reply {
                              if (!_core.Users().Register(name, salt, p_derived, email, platform))
                                  return {kAlreadyRegistered, Status::Conflict};
                              return {_core.Users().IssueToken(name).toLatin1(), Status::Ok, name};
                          });
                      }))
        refuse(Busy());
}

void TurnService::CheckPassword(const QString& p_name, const QString& p_digest, const QString& p_address,
                                const Respond& p_respond, std::function<Reply(Accounts::SignIn)> p_then)
{
    Accounts& users = _core.Users();
    const auto started = users.StartSignIn(p_name, p_address);
    if (const auto* refusal = std::get_if<Accounts::SignIn>(&started))
        return p_respond([&] { return p_then(*refusal); });
    const auto stored = std::get<Accounts::StoredPassword>(started);
    if (!users.Derive(p_digest, stored.salt, stored.iterations,
                      [this, p_respond, p_name, p_address, stored, then = std::move(p_then)](const QString& p_derived) {
                          p_respond(
                              [&] { return then(_core.Users().FinishSignIn(p_name, p_address, stored, p_derived)); });
                      }))
        p_respond([] { return Busy(); });
}

void TurnService::Login(const ServerRequest& p_request, const Respond& p_respond)
{
    const auto form = Forms::ReadForm(p_request.body, {"username", "password", "platform"});
    if (!form || !Accounts::IsDigest(form->value("password")) || !IsPlainText(form->value("platform"), 16))
        return p_respond([] { return Malformed(); });
    const QString name = form->value("username");
    const QString platform = form->value("platform");
    CheckPassword(name, form->value("password"), p_request.address, p_respond,
                  [this, name, platform](Accounts::SignIn p_result) -> Reply {
                      // An unknown name is no account of anyone's, and the log keeps no name for it.
                      if (const auto refusal =
                              RefusalOf(p_result, p_result == Accounts::SignIn::UnknownUser ? QString() : name))
                          return *refusal;
                      _core.Users().RecordLogin(name, platform);
                      return {_core.Users().IssueToken(name).toLatin1(), Status::Ok, name};
                  });
}

void TurnService::DeleteAccount(const ServerRequest& p_request, const Respond& p_respond)
{
    const auto refuse = [&](Reply p_reply) { p_respond([&] { return p_reply; }); };
    const auto caller = Caller(p_request);
    if (!caller)
        return refuse(NotSignedIn());
    const auto form = Forms::ReadForm(p_request.body, {"username", "password", "platform"});
    if (!form || !Accounts::IsDigest(form->value("password")))
        return refuse(Malformed());
    const QString name = form->value("username");
    if (name != *caller)
        return refuse(Forbidden(*caller));
    CheckPassword(
        name, form->value("password"), p_request.address, p_respond, [this, name](Accounts::SignIn p_result) -> Reply {
            if (const auto refusal = RefusalOf(p_result, name))
                return *refusal;
            // The name may be taken again, and whoever takes it must find none of the games still going of
            // the one who had it. A game going on is won by the one left in it, and stays in that player's
            // archive under that name alone.
            _core.Db().InTransaction([&] {
                const QString now = Database::Now();
                _core.Db().Run("UPDATE games SET status = ?, user_win = CASE WHEN user_host = ? THEN user_join "
                               "ELSE user_host END, user_lost = '', user_host = CASE WHEN user_host = ? THEN '' "
                               "ELSE user_host END, user_join = CASE WHEN user_join = ? THEN '' ELSE user_join END, "
                               "user_turn = '', uploaded_by = '', end_date = ?, last_turn = ? WHERE status = ? AND "
                               "(user_host = ? OR user_join = ?)",
                               {GameStatus::kArchived, name, name, name, now, now, GameStatus::kAwaiting, name, name});
                const QVariantList values{GameStatus::kArchived, name, name};
                _core.Db().Run("DELETE FROM game_states WHERE game_id IN (SELECT id FROM games WHERE status "
                               "<> ? AND (user_host = ? OR user_join = ?))",
                               values);
                _core.Db().Run("DELETE FROM games WHERE status <> ? AND (user_host = ? OR user_join = ?)", values);
            });
            _core.Users().Delete(name);
            return {"Deleted", Status::Ok, name};
        });
}

Reply TurnService::RequestPin(const ServerRequest& p_request)
{
    const auto form = Forms::ReadForm(p_request.body, {"username", "email"});
    if (!form)
        return Malformed();
    const QString name = form->value("username");
    const QString email = form->value("email");
    if (name.trimmed().isEmpty() || email.trimmed().isEmpty())
        return {kMissingInformation, Status::Ok};
    if (!Accounts::IsAcceptableEmail(email))
        return {kInvalidEmail, Status::Ok};
    if (!IsPlainText(name, 64) || !_core.Users().Exists(name))
        return {kInvalidUsername, Status::Ok};
    // Otherwise a new PIN after every few wrong tries would leave no limit on the guesses.
    if (_core.Users().HasHadEnoughPins(name, p_request.address))
        return TooManyTries(name);
    const auto pin = _core.Users().StartReset(name, email, p_request.address);
    if (!pin)
        return {kInvalidEmail, Status::Ok, name};
    SendPin(email, *pin);
    return {"PIN sent", Status::Ok, name};
}

void TurnService::SendPin(const QString& p_email, const QString& p_pin)
{
    if (_core.Settings().mailCommand.isEmpty()) {
        ServerCore::Log("A PIN was asked for, and no mail command is set");
        return;
    }
    QStringList arguments = QProcess::splitCommand(_core.Settings().mailCommand);
    const QString program = arguments.takeFirst();
    // Whatever the address, the command takes it for an address and not for an option.
    arguments << "--" << p_email;
    auto* mail = new QProcess;
    QObject::connect(mail, &QProcess::finished, mail, &QObject::deleteLater);
    QObject::connect(mail, &QProcess::errorOccurred, mail, [mail](QProcess::ProcessError p_error) {
        if (p_error == QProcess::FailedToStart) {
            ServerCore::Log("The mail command cannot start");
            mail->deleteLater();
        }
    });
    mail->start(program, arguments);
    mail->write(QString("Subject: Your Salient PIN\n\nYour PIN is %1. It is good for %2 minutes.\n")
                    .arg(p_pin)
                    .arg(_core.Settings().pinMinutes)
                    .toUtf8());
    mail->closeWriteChannel();
    // A command that hangs is ended, so that it cannot pile up.
    QTimer::singleShot(std::chrono::seconds(kMailSeconds), mail, [mail] { mail->kill(); });
}

void TurnService::ResetPassword(const ServerRequest& p_request, const Respond& p_respond)
{
    const auto refuse = [&](Reply p_reply) { p_respond([&] { return p_reply; }); };
    const auto form = Forms::ReadForm(p_request.body, {"username", "password", "pin"});
    if (!form || !Accounts::IsDigest(form->value("password")))
        return refuse(Malformed());
    const QString name = form->value("username");
    const QString pin = form->value("pin");
    if (!IsPlainText(pin, 16))
        return refuse({kInvalidPin, Status::Ok});
    switch (_core.Users().TryPin(name, pin, p_request.address)) {
    case Accounts::Pin::TooManyTries: return refuse(TooManyTries(name));
    case Accounts::Pin::Wrong: return refuse({kInvalidPin, Status::Ok});
    case Accounts::Pin::Right: break;
    }
    const QString salt = Accounts::NewSalt();
    if (!_core.Users().Derive(form->value("password"), salt, _core.Settings().passwordIterations,
                              [this, p_respond, name, pin, salt](const QString& p_derived) {
                                  p_respond([&]() -> Reply {
                                      if (!_core.Users().FinishReset(name, pin, salt, p_derived))
                                          return {kInvalidPin, Status::Ok};
                                      return {kPasswordChanged, Status::Ok, name};
                                  });
                              }))
        refuse(Busy());
}

Reply TurnService::Search(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    const auto form = Forms::ReadForm(p_request.body, {"username"});
    if (!form)
        return Malformed();
    if (form->value("username") != *caller)
        return Forbidden(*caller);
    // The caller's own games, and the newest of the others' open ones: every player's list would otherwise grow
    // with all the games that anyone hosts.
    static const QString kColumns = "id, map_name, map_year, map_size, nation, user_host, user_join, user_win, "
                                    "user_lost, user_turn, status, created_on, last_turn, start_date, end_date, "
                                    "total_turns";
    QSqlQuery& rows = _core.Db().Run(
        "SELECT " + kColumns + " FROM games WHERE (status = ? OR status = ? OR status = ?) AND (user_host = ? OR " +
            "user_join = ?) UNION ALL SELECT * FROM (SELECT " + kColumns +
            " FROM games WHERE status = ? AND user_host <> ? ORDER BY created_on DESC, id DESC LIMIT ?) others "
            "ORDER BY created_on, id",
        {GameStatus::kOpen, GameStatus::kAwaiting, GameStatus::kArchived, *caller, *caller, GameStatus::kOpen, *caller,
         kListedOpenGames});
    QJsonObject games;
    while (rows.next())
        games.insert(rows.value(0).toString(), GameToJson(rows));
    if (games.isEmpty())
        return {kNoOpenLobbies, Status::Ok, *caller};
    return {QJsonDocument(games).toJson(QJsonDocument::Compact), Status::Ok, *caller};
}

// The game counts the results of the archived games in its own list; the others are counted here.
Reply TurnService::SearchUsers(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    if (!Forms::ReadForm(p_request.body, {}))
        return Malformed();
    QSqlQuery& counts = _core.Db().Run("SELECT user_win, user_lost FROM games WHERE status = ? AND user_host <> ? AND "
                                       "user_join <> ?",
                                       {GameStatus::kArchived, *caller, *caller});
    QHash<QString, int> won, lost;
    while (counts.next()) {
        ++won[counts.value(0).toString()];
        ++lost[counts.value(1).toString()];
    }
    QSqlQuery& rows =
        _core.Db().Run("SELECT name, platform, created_on, last_login FROM users ORDER BY created_on, name");
    QJsonObject users;
    while (rows.next()) {
        const QString name = rows.value(0).toString();
        users.insert(name, QJsonObject{{"username", name},
                                       {"platform", rows.value(1).toString()},
                                       {"created_on", rows.value(2).toString()},
                                       {"last_login", rows.value(3).toString()},
                                       {"matchWon", won.value(name)},
                                       {"matchLost", lost.value(name)},
                                       {"ratio", 0}});
    }
    return {QJsonDocument(users).toJson(QJsonDocument::Compact), Status::Ok, *caller};
}

Reply TurnService::Host(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    const auto form = Forms::ReadForm(p_request.body, {"username", "mapSize", "mapName", "mapYear", "nation"});
    if (!form)
        return Malformed();
    if (form->value("username") != *caller)
        return Forbidden(*caller);
    static const QRegularExpression size("^[1-9][0-9]{0,3} x [1-9][0-9]{0,3}$");
    static const QRegularExpression year("^-?[0-9]{1,5}$");
    if (!size.match(form->value("mapSize")).hasMatch() || !year.match(form->value("mapYear")).hasMatch() ||
        !IsPlainText(form->value("mapName")) || !IsPlainText(form->value("nation"), 64))
        return {"Invalid game", Status::BadRequest, *caller};
    const QString id = NewGameId();
    const QString now = Database::Now();
    // Games that are waiting for a player count, and so do those hosted lately whose upload has not come yet: an
    // older one will never be uploaded.
    if (_core.Db().Change(
            "INSERT INTO games (id, map_name, map_year, map_size, nation, user_host, user_join, user_win, user_lost, "
            "user_turn, status, created_on, last_turn, start_date, end_date, total_turns, uploaded_by, reported_by) "
            "SELECT ?, ?, ?, ?, ?, ?, '', '', '', '', ?, ?, ?, '', '', 0, '', '' WHERE (SELECT COUNT(*) FROM games "
            "WHERE user_host = ? AND (status = ? OR (status = ? AND created_on > ?))) < ?",
            {id, form->value("mapName"), form->value("mapYear"), form->value("mapSize"), form->value("nation"), *caller,
             GameStatus::kNew, now, now, *caller, GameStatus::kOpen, GameStatus::kNew,
             Database::FromNow(-kSecondsAnUploadMayTake), _core.Settings().openGamesPerAccount}) != 1)
        return {kTooManyOpenGames, Status::Conflict, *caller};
    return {id.toLatin1(), Status::Ok, *caller};
}

// The host's first upload opens the game; afterwards only the player on turn uploads, and the turn it ends is kept
// beside the one before until the next one is stored.
Reply TurnService::Upload(const ServerRequest& p_request)
{
    const auto file = Forms::ReadMultipart(p_request.contentType, p_request.body);
    const bool isGameFile = file && file->field == "file" && file->fileName.endsWith(kGameFileExtension);
    const QString id = isGameFile ? file->fileName.chopped(kGameFileExtension.size()) : QString();
    if (!IsGameId(id))
        return Caller(p_request) ? Malformed() : NotSignedIn();
    const auto [caller, game] = CallerAndGame(_core.Db(), p_request, id);
    if (!caller)
        return NotSignedIn();
    if (file->content.size() > _core.Settings().largestUpload)
        return {"Too large", Status::PayloadTooLarge, *caller};
    if (!game || !game->HasPlayer(*caller))
        return Forbidden(*caller);
    const bool isOpening = game->status == GameStatus::kNew || game->status == GameStatus::kOpen;
    if (isOpening ? *caller != game->host : (game->status != GameStatus::kAwaiting || game->turn != *caller))
        return Forbidden(*caller);
    if (!IsGameFile(file->content, id))
        return {"Not a game of this id", Status::UnprocessableEntity, *caller};

    const bool isStored = StoreTurn(id, *caller, isOpening, file->content);
    if (!isStored)
        return Forbidden(*caller);
    return {"Stored", Status::Ok, *caller};
}

// The first upload of a turn goes into the other slot, which keeps the turn before it until the next one. PostgreSQL
// does it in one statement, which saves the round trips of a transaction; SQLite has no such statement, and needs none.
bool TurnService::StoreTurn(const QString& p_id, const QString& p_caller, bool p_isOpening, const QByteArray& p_bytes)
{
    const QString target =
        p_isOpening ? "UPDATE games SET status = ? WHERE id = ? AND (status = ? OR status = ?) RETURNING id, state_slot"
                    : "UPDATE games SET state_slot = CASE WHEN uploaded_by = '' THEN 1 - state_slot ELSE state_slot "
                      "END, uploaded_by = ? WHERE id = ? AND status = ? AND user_turn = ? RETURNING id, state_slot";
    const QVariantList targetValues = p_isOpening
                                          ? QVariantList{GameStatus::kOpen, p_id, GameStatus::kNew, GameStatus::kOpen}
                                          : QVariantList{p_caller, p_id, GameStatus::kAwaiting, p_caller};
    static const QString kStore = " ON CONFLICT (game_id, slot) DO UPDATE SET bytes = excluded.bytes";
    Database& db = _core.Db();
    if (db.IsPostgres())
        return db.Change("WITH target AS (" + target +
                             ") INSERT INTO game_states (game_id, slot, bytes) SELECT id, state_slot, ? FROM target" +
                             kStore,
                         targetValues + QVariantList{p_bytes}) == 1;
    return db.InTransaction([&] {
        QSqlQuery& slot = db.Run(target, targetValues);
        if (!slot.next())
            return false;
        const int stateSlot = slot.value(1).toInt();
        // SQLite commits nothing while a statement is still open.
        slot.finish();
        db.Run("INSERT INTO game_states (game_id, slot, bytes) VALUES (?, ?, ?)" + kStore, {p_id, stateSlot, p_bytes});
        return true;
    });
}

Reply TurnService::Join(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    const auto form = Forms::ReadForm(p_request.body, {"mapID", "username", "nation"});
    if (!form || !IsGameId(form->value("mapID")))
        return Malformed();
    const QString id = form->value("mapID");
    if (form->value("username") != *caller)
        return Forbidden(*caller);
    const auto game = FindGame(_core.Db(), id);
    if (!game || game->status != GameStatus::kOpen || game->host == *caller)
        return Forbidden(*caller);
    const QString now = Database::Now();
    // Of two who join at once, through one process or two, one gets the game.
    if (_core.Db().Change("UPDATE games SET status = ?, user_join = ?, user_turn = ?, start_date = ?, last_turn = ? "
                          "WHERE id = ? AND status = ?",
                          {GameStatus::kAwaiting, *caller, *caller, now, now, id, GameStatus::kOpen}) != 1)
        return Forbidden(*caller);
    return TurnToPlay(id, *caller);
}

Reply TurnService::TurnToPlay(const QString& p_id, const QString& p_caller)
{
    const auto state = _core.Db().Bytes("SELECT s.bytes FROM games g JOIN game_states s ON s.game_id = g.id AND "
                                        "s.slot = g.state_slot WHERE g.id = ? AND g.status = ? AND g.user_turn = ?",
                                        {p_id, GameStatus::kAwaiting, p_caller});
    if (!state)
        return Forbidden(p_caller);
    return {*state, Status::Ok, p_caller};
}

Reply TurnService::StartTurn(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    const auto form = Forms::ReadForm(p_request.body, {"mapID", "username"});
    if (!form || !IsGameId(form->value("mapID")))
        return Malformed();
    if (form->value("username") != *caller)
        return Forbidden(*caller);
    const QString id = form->value("mapID");
    // Until its report a turn is its player's: a continue after a report that never came finishes it, and the player
    // is never handed the turn that it has just played for the other side.
    const auto game = FindGame(_core.Db(), id);
    if (game && game->status == GameStatus::kAwaiting && game->turn == *caller && game->uploadedBy == *caller) {
        if (HandOnUpload(id, *caller, game->OtherThan(*caller)))
            return {kTurnHandedOn, Status::Conflict, *caller};
        // The report itself may have come meanwhile.
        const auto now = FindGame(_core.Db(), id);
        if (now && now->turn != *caller && now->reportedBy == *caller)
            return {kTurnHandedOn, Status::Conflict, *caller};
    }
    return TurnToPlay(id, *caller);
}

std::optional<QByteArray> TurnService::LastState(const QString& p_id)
{
    return _core.Db().Bytes("SELECT s.bytes FROM games g JOIN game_states s ON s.game_id = g.id AND s.slot = "
                            "g.state_slot WHERE g.id = ?",
                            {p_id});
}

bool TurnService::HandOnUpload(const QString& p_id, const QString& p_caller, const QString& p_opponent)
{
    const auto state = LastState(p_id);
    const auto game = state ? StoredGame(*state) : nullptr;
    if (!game)
        return false;
    return _core.Db().Change("UPDATE games SET user_turn = ?, uploaded_by = '', reported_by = ?, total_turns = ?, "
                             "last_turn = ? WHERE id = ? AND status = ? AND user_turn = ? AND uploaded_by = ?",
                             {p_opponent, p_caller, game->map->turnCount, Database::Now(), p_id, GameStatus::kAwaiting,
                              p_caller, p_caller}) == 1;
}

Reply TurnService::DeleteMatch(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    const auto form = Forms::ReadForm(p_request.body, {"mapID", "username"});
    if (!form || !IsGameId(form->value("mapID")))
        return Malformed();
    const auto game = FindGame(_core.Db(), form->value("mapID"));
    // The form names the host, whoever of the two deletes it; a finished game keeps its result.
    if (!game || !game->HasPlayer(*caller) || form->value("username") != game->host ||
        game->status == GameStatus::kArchived)
        return Forbidden(*caller);
    _core.Db().InTransaction([&] {
        _core.Db().Run("DELETE FROM game_states WHERE game_id = ?", {game->id});
        _core.Db().Run("DELETE FROM games WHERE id = ?", {game->id});
    });
    return {kOk, Status::Ok, *caller};
}

// The report of a turn just uploaded, by the player on turn, in one statement that checks all that the longer way
// below does. Whatever it does not take goes that way, to be told why.
std::optional<QString> TurnService::HandOnTurn(const ServerRequest& p_request)
{
    const auto token = Accounts::TokenValues(p_request.authorization);
    const auto report = ReadTurnReport(p_request.body);
    if (!token || !report)
        return std::nullopt;
    const int changed = _core.Db().Change(
        "UPDATE games SET user_turn = CASE WHEN user_turn = user_host THEN user_join ELSE user_host END, uploaded_by = "
        "'', reported_by = user_turn, total_turns = ?, last_turn = ? WHERE id = ? AND status = ? AND user_turn = ? "
        "AND uploaded_by = user_turn AND user_turn = (" +
            Accounts::kUserOfToken + ")",
        QVariantList{report->turns, Database::Now(), report->id, GameStatus::kAwaiting, report->user} + *token);
    if (changed != 1)
        return std::nullopt;
    return report->user;
}

std::variant<Reply, TurnService::ReportedGame> TurnService::ReadReport(const ServerRequest& p_request)
{
    const auto caller = Caller(p_request);
    if (!caller)
        return NotSignedIn();
    const auto report = ReadTurnReport(p_request.body);
    if (!report)
        return Malformed();
    const auto game = FindGame(_core.Db(), report->id);
    if (!game || game->status != GameStatus::kAwaiting || !game->HasPlayer(*caller))
        return Forbidden(*caller);
    return ReportedGame{.caller = *caller,
                        .named = report->user,
                        .turns = report->turns,
                        .isOnTurn = game->turn == *caller,
                        .hasJustReported = game->HasJustReported(*caller, report->turns),
                        .hasUploaded = game->uploadedBy == *caller,
                        .opponent = game->OtherThan(*caller),
                        .namesPlayer = game->HasPlayer(report->user),
                        // Empty, not null, when the winner is the computer or a faction: the column holds no null.
                        .namedOpponent = game->HasPlayer(report->user) ? game->OtherThan(report->user) : QString(""),
                        .id = game->id};
}

// Hands the turn on once for each upload: the same report again changes nothing.
Reply TurnService::EndTurn(const ServerRequest& p_request)
{
    if (const auto handedOn = HandOnTurn(p_request))
        return {kOk, Status::Ok, *handedOn};
    const auto read = ReadReport(p_request);
    if (const Reply* refusal = std::get_if<Reply>(&read))
        return *refusal;
    const ReportedGame& game = std::get<ReportedGame>(read);
    const QString& caller = game.caller;
    if (game.named != caller)
        return Forbidden(caller);
    if (!game.isOnTurn)
        return game.hasJustReported ? Reply{kOk, Status::Ok, caller} : Forbidden(caller);
    if (!game.hasUploaded)
        return {"Upload the turn first", Status::Conflict, caller};
    if (_core.Db().Change("UPDATE games SET user_turn = ?, uploaded_by = '', reported_by = ?, total_turns = ?, "
                          "last_turn = ? WHERE id = ? AND user_turn = ? AND uploaded_by = ?",
                          {game.opponent, caller, game.turns, Database::Now(), game.id, caller, caller}) != 1)
        return Forbidden(caller);
    return {kOk, Status::Ok, caller};
}

// The player on turn tells the result, or the one who has just handed on the turn in which the game ended. The form
// names the winner.
Reply TurnService::EndGame(const ServerRequest& p_request)
{
    const auto read = ReadReport(p_request);
    if (const Reply* refusal = std::get_if<Reply>(&read))
        return *refusal;
    const ReportedGame& game = std::get<ReportedGame>(read);
    if (!game.isOnTurn && !game.hasJustReported)
        return Forbidden(game.caller);
    const auto loser = LoserOf(game);
    if (!loser)
        return {"Not a winner of this game", Status::UnprocessableEntity, game.caller};
    const QString now = Database::Now();
    if (_core.Db().Change(
            "UPDATE games SET status = ?, user_win = ?, user_lost = ?, user_turn = '', "
            "uploaded_by = '', total_turns = ?, end_date = ?, last_turn = ? WHERE id = ? AND status = ?",
            {GameStatus::kArchived, game.named, *loser, game.turns, now, now, game.id, GameStatus::kAwaiting}) != 1)
        return Forbidden(game.caller);
    return {kOk, Status::Ok, game.caller};
}

// A player of the game beats the other; the computer or a side of the game beats no account.
std::optional<QString> TurnService::LoserOf(const ReportedGame& p_game)
{
    static const QString kNoAccount = QStringLiteral("");
    if (p_game.namesPlayer)
        return p_game.namedOpponent.isNull() ? kNoAccount : p_game.namedOpponent;
    if (p_game.named == kComputerWinner)
        return kNoAccount;
    const auto state = LastState(p_game.id);
    const auto stored = state ? StoredGame(*state) : nullptr;
    if (stored && std::ranges::any_of(stored->listOfPlayers,
                                      [&](const auto& p_player) { return p_player->Faction == p_game.named; }))
        return kNoAccount;
    return std::nullopt;
}
