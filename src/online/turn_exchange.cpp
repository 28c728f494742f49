/*
 * Turns a call of the game into an HTTP request to the turn server, and the answer into an
 * ExchangeReply. Post and Upload start from RequestTo, which adds the address, time limit, TLS
 * settings and token, then send through the one Client and hand the reply to Await. Await counts
 * the request as waiting, limits the size of its reply and calls the continuation if the context
 * object still lives. The token, the time limit and the count are plain globals without a lock, so
 * they belong to a single thread. CheckServer tidies what a player typed, and BaseAddress later
 * makes a full address of it.
 */
#include "online/turn_exchange.h"

#include "engine/error.h"
#include "localisation/localization_manager.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/model_events.h"
#include "model/player_settings.h"
#include "model/stream/object_stream.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

namespace {
// Stands in when the setting names no port, for http and https alike.
constexpr int kDefaultPort = 5000;
// A reply larger than the largest game is not one of ours.
constexpr qint64 kLargestReply = kMaxStreamSize;

QByteArray g_token;
// Read as each request is built, so a new limit leaves the requests already on their way alone.
int g_timeLimit = TurnExchange::kTimeoutMilliseconds;
const char kTooLarge[] = "tooLarge";

QByteArray EncodeField(const QString& p_text)
{
    // A space is spared from the encoding and then written as a plus, as forms have it. A real
    // plus has become %2B by then, so the two stay apart: "a b+c" gives "a+b%2Bc".
    return p_text.toUtf8().toPercentEncoding(" ").replace(' ', '+');
}

QByteArray FormBody(const TurnExchange::Fields& p_fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : p_fields)
        pairs << EncodeField(name) + '=' + EncodeField(value);
    return pairs.join('&');
}

QNetworkRequest RequestTo(const QString& p_path)
{
    // The base address ends in a slash, so the path gives up its own first character: "/upload" on
    // localhost becomes port 5000 and a single slash before "upload". A path must therefore begin
    // with a slash.
    QNetworkRequest request(QUrl(TurnExchange::BaseAddress(PlayerSettings::GetInstance().TurnServer) + p_path.mid(1)));
    request.setTransferTimeout(g_timeLimit);
    request.setSslConfiguration(TurnExchange::Tls());
    if (!g_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + g_token);
    return request;
}

// The requests on their way, so that the player can be shown that the game waits for the server.
int g_running = 0;

// Signals only when the count leaves zero or returns to it: of the steps 0, 1, 2, 1, 0 the first
// tells of a wait and the last of its end, and the two between are silent. Each +1 needs its -1,
// or the game would seem to wait forever.
void CountRequest(int p_change)
{
    const bool wasWaiting = g_running > 0;
    g_running += p_change;
    if (wasWaiting != (g_running > 0))
        emit ModelEvents::Get().ServerWaitChanged(g_running > 0);
}

void Await(QNetworkReply* p_reply, const QObject* p_context, TurnExchange::Continuation p_then)
{
    // Becomes null when the context is destroyed. The request itself goes on to its end, so the
    // count still comes down.
    QPointer<const QObject> context(p_context);
    CountRequest(1);
    QObject::connect(p_reply, &QNetworkReply::downloadProgress, p_reply, [p_reply](qint64 p_received, qint64) {
        if (p_received > kLargestReply) {
            // Aborting ends the reply with the same error as the time limit does, and the mark is
            // what tells the two apart in the handler below.
            p_reply->setProperty(kTooLarge, true);
            p_reply->abort();
        }
    });
    QObject::connect(p_reply, &QNetworkReply::finished, p_reply, [p_reply, context, then = std::move(p_then)] {
        // The reply is still sending its signal here, so it is deleted later, from the event loop.
        p_reply->deleteLater();
        // Lowered before the continuation runs and whether or not the context lives, so a request
        // whose asker has gone does not hold up the count.
        CountRequest(-1);
        ExchangeReply reply;
        // Without an answer the attribute is empty and reads as 0, which is how the tests below
        // know that no status came.
        reply.status = p_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply.reason = p_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        reply.headers = p_reply->rawHeaderPairs();
        reply.body = p_reply->readAll();
        // An answer of the server that is not a success is still an answer; only a missing one is a failure.
        // A server that stays silent is ended by the time limit, which the network calls a cancellation.
        if (reply.status == 0 && p_reply->error() == QNetworkReply::OperationCanceledError &&
            !p_reply->property(kTooLarge).toBool())
            reply.failure = LocalizationManager::Translate("error-server timed out");
        else if (reply.status == 0)
            reply.failure = p_reply->errorString().isEmpty() ? QString("No reply") : p_reply->errorString();
        if (context)
            then(reply);
    });
}
} // namespace

QString ExchangeReply::StatusName() const
{
    static const QHash<int, QString> kNames = {
        {400, "BadRequest"},      {401, "Unauthorized"},        {403, "Forbidden"},
        {404, "NotFound"},        {405, "MethodNotAllowed"},    {408, "RequestTimeout"},
        {409, "Conflict"},        {413, "PayloadTooLarge"},     {422, "UnprocessableEntity"},
        {429, "TooManyRequests"}, {500, "InternalServerError"}, {501, "NotImplemented"},
        {502, "BadGateway"},      {503, "ServiceUnavailable"},  {504, "GatewayTimeout"},
    };
    // A status outside the table is given as its number: 418 becomes "418".
    return kNames.value(status, QString::number(status));
}

QString ExchangeReply::StatusNote() const
{
    return LocalizationManager::Translate("txt-status code") + QString::number(status) +
           LocalizationManager::Translate("txt-status code end");
}

QString ExchangeReply::Description() const
{
    QString text = QString("StatusCode: %1, ReasonPhrase: '%2', Version: 1.1, Headers: {").arg(status).arg(reason);
    for (const auto& [name, value] : headers)
        text += QString(" %1: %2;").arg(QString::fromLatin1(name), QString::fromLatin1(value));
    return text + " }";
}

QString TurnExchange::BaseAddress(const QString& p_setting)
{
    QString address = p_setting.trimmed().isEmpty() ? QString("localhost") : p_setting.trimmed();
    if (!address.contains("://")) {
        // The made-up scheme lets QUrl split host from port. Without one, "name:8080" would be
        // read as a scheme called "name".
        const QString host = QUrl("x://" + address).host();
        const QHostAddress ip(host);
        const bool isHere = host == "localhost" || (!ip.isNull() && ip.isLoopback());
        address = (isHere ? "http://" : "https://") + address;
    }
    QUrl url(address);
    if (url.port() < 0)
        url.setPort(kDefaultPort);
    // Replaces whatever path the setting had, so that RequestTo can append its own after the
    // slash.
    url.setPath("/");
    return url.toString();
}

QString TurnExchange::CheckServer(const QString& p_typed)
{
    static constexpr int kLongestName = 253;
    // A scheme, then a name of dotted labels, an IPv4 address or an IPv6 one in brackets, then a port, and at most a
    // closing slash: no path, account or query, which the game would never send where the player meant.
    static const QRegularExpression form(
        R"(^(?:(https?)://)?([A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)"
        R"(|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?/?$)",
        QRegularExpression::CaseInsensitiveOption);
    const QString typed = p_typed.trimmed();
    const QRegularExpressionMatch match = form.match(typed);
    if (!match.hasMatch())
        return {};
    const QString host = match.captured(2);
    if (host.size() > kLongestName)
        return {};
    // The form takes any run of hexadecimal digits, colons and dots in brackets, so QHostAddress
    // decides whether it is an IPv6 address, with the brackets taken off.
    if (host.startsWith('[') && QHostAddress(host.mid(1, host.size() - 2)).protocol() != QAbstractSocket::IPv6Protocol)
        return {};
    // Four numbers with dots are an address, and each of them a byte.
    static const QRegularExpression numbers(R"(^[0-9.]+$)");
    if (numbers.match(host).hasMatch() && QHostAddress(host).protocol() != QAbstractSocket::IPv4Protocol)
        return {};
    const QString port = match.captured(3);
    // The form allows five digits at most, so toInt cannot overflow, but 0 and 99999 still have to
    // be refused here.
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535))
        return {};
    // The scheme is kept only if it was typed, which leaves the choice between http and https to
    // BaseAddress. "Host:0080" is kept as "host:80".
    QString kept = match.captured(1).isEmpty() ? QString() : match.captured(1).toLower() + "://";
    kept += host.toLower();
    if (!port.isEmpty())
        kept += ':' + QString::number(port.toInt());
    return kept;
}

QSslConfiguration TurnExchange::Tls()
{
    // Read again only when the variable changes, and a file that cannot be read adds nothing.
    static QString readFrom;
    static QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (file != readFrom) {
        readFrom = file;
        // A connection that is kept speaks with the authorities it was made with.
        Client().clearConnectionCache();
        // Starts from the defaults again, so the authorities of the file named before do not
        // linger.
        tls = QSslConfiguration::defaultConfiguration();
        // Authorities set by hand replace those that Qt finds on demand, so the system's come along.
        if (!file.isEmpty())
            tls.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                                  QSslCertificate::fromPath(file, QSsl::Pem));
    }
    return tls;
}

void TurnExchange::Post(const QString& p_path, const Fields& p_fields, const QObject* p_context, Continuation p_then)
{
    QNetworkRequest request = RequestTo(p_path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    Await(Client().post(request, FormBody(p_fields)), p_context, std::move(p_then));
}

void TurnExchange::Upload(const QString& p_fileName, const QByteArray& p_game, const QObject* p_context,
                          Continuation p_then)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    QString name = p_fileName;
    // A quote would end the file name early, and a line break would end the header.
    name.remove('"').remove('\r').remove('\n');
    file.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=\"" + name.toUtf8() + '"');
    file.setBody(p_game);
    form->append(file);
    QNetworkReply* reply = Client().post(RequestTo("/upload"), form);
    // The body is read from the form while it is being sent, so the form must live as long as the
    // reply, which now deletes it.
    form->setParent(reply);
    Await(reply, p_context, std::move(p_then));
}

void TurnExchange::SetToken(const QByteArray& p_token)
{
    g_token = p_token;
}

void TurnExchange::ForgetToken()
{
    g_token.clear();
}

QByteArray TurnExchange::Token()
{
    return g_token;
}

bool TurnExchange::HasToken()
{
    return !g_token.isEmpty();
}

bool TurnExchange::IsToken(const QByteArray& p_body)
{
    static const QRegularExpression hex("^[0-9a-f]{64}$");
    return hex.match(QString::fromLatin1(p_body)).hasMatch();
}

QString TurnExchange::Sha256(const QString& p_password)
{
    return QString::fromLatin1(QCryptographicHash::hash(p_password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool TurnExchange::IsGameId(const QString& p_text)
{
    static const QRegularExpression plain("^[A-Za-z0-9]{1,64}$");
    return plain.match(p_text).hasMatch();
}

std::shared_ptr<GameData> TurnExchange::ReadGame(const QByteArray& p_bytes)
{
    // Checked before anything is parsed. The type is then checked before the root is taken, and
    // the game validated before a caller sees it.
    if (p_bytes.size() > kMaxStreamSize)
        throw Error("The game from the server is too large.");
    const ObjectGraph graph(p_bytes);
    if (!graph.Holds<GameData>())
        throw Error("The server sent something other than a game.");
    auto game = graph.Root<GameData>();
    game->Validate();
    return game;
}

QNetworkAccessManager& TurnExchange::Client()
{
    // Made at the first call and shared from then on, so requests can reuse its open connections.
    static QNetworkAccessManager client;
    return client;
}

void TurnExchange::SetTimeLimit(int p_milliseconds)
{
    g_timeLimit = p_milliseconds;
}
