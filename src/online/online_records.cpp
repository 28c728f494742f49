/*
 * Turns the server's JSON replies into vectors of records that keep the order of the reply. Both
 * public readers go through ReadList, which checks the size, parses the text, asks KeysInOrder for
 * the order and hands each member to a small function that fills one record. A reply of the wrong
 * shape throws and gives no list at all, while a field missing from a record is just left empty or
 * zero.
 */
#include "online/online_records.h"

#include "engine/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
// The lists come whole from the server; far more than any server holds is an error.
constexpr qsizetype kLargestList = qsizetype(16) << 20;

QString TextOf(const QJsonValue& p_value)
{
    if (p_value.isString())
        return p_value.toString();
    // Seventeen significant digits bring any double back unchanged and keep whole ids free of an
    // exponent: 1234567 gives "1234567", where six digits would give "1.23457e+06". The price is
    // that 0.1 reads "0.10000000000000001".
    if (p_value.isDouble())
        return QString::number(p_value.toDouble(), 'g', 17);
    if (p_value.isBool())
        return p_value.toBool() ? "True" : "False";
    // Null, a missing member, an array or an object all end up as a null string.
    return {};
}

double NumberOf(const QJsonValue& p_value)
{
    // Text that is no number gives 0, and so does any value that is neither text nor number.
    return p_value.isString() ? p_value.toString().toDouble() : p_value.toDouble();
}

// The member of that name, whatever its case.
QJsonValue Member(const QJsonObject& p_object, QLatin1StringView p_name)
{
    // The object is walked in the order of its sorted keys, so of two names that differ in case
    // alone the first in that order wins.
    for (auto it = p_object.begin(); it != p_object.end(); ++it)
        if (it.key().compare(p_name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// QJsonObject sorts its keys, so the order of the reply is taken from the text itself: the keys of the outer object,
// each read as the JSON string that it is. The text has been parsed already, so it is well formed.
std::vector<QString> KeysInOrder(const QByteArray& p_json)
{
    std::vector<QString> keys;
    // Depth 1 is the inside of the outer object. For {"b":{"x":1},"a":{}} the keys b and a are
    // read at depth 1 and x, at depth 2, is passed over.
    int depth = 0;
    bool isKeyNext = false;
    for (qsizetype i = 0; i < p_json.size(); ++i) {
        const char c = p_json[i];
        if (c == '"') {
            qsizetype end = i + 1;
            // A backslash is skipped along with the character after it, so an escaped quote does
            // not end the string. Because whole strings are jumped over, braces and commas inside
            // them never reach the counting below.
            while (end < p_json.size() && p_json[end] != '"')
                end += p_json[end] == '\\' ? 2 : 1;
            if (depth == 1 && isKeyNext) {
                // The quoted key is put into an array so that QJsonDocument can decode its
                // escapes; the result then equals the key that the parsed object holds.
                const QByteArray wrapped = '[' + p_json.mid(i, end - i + 1) + ']';
                keys.push_back(QJsonDocument::fromJson(wrapped).array().at(0).toString());
                isKeyNext = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            // Opening anything nested clears the flag, and after it closes only a comma at depth 1
            // sets it again. A text value at depth 1 is therefore not taken for a key.
            isKeyNext = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            isKeyNext = true;
        }
    }
    return keys;
}

template <class Record, class Fill>
std::vector<std::pair<QString, Record>> ReadList(const QByteArray& p_json, Fill p_fill)
{
    if (p_json.size() > kLargestList)
        throw Error("The list from the server is too large.");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(p_json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Error("The server's reply is not a list: " + error.errorString());
    const QJsonObject list = document.object();
    std::vector<std::pair<QString, Record>> records;
    QHash<QString, bool> seen;
    for (const QString& key : KeysInOrder(p_json)) {
        // A key that the reply repeats is listed once, at its first place, with the one value that
        // the parsed object kept for it.
        if (std::exchange(seen[key], true))
            continue;
        const QJsonValue value = list.value(key);
        // A single member that is not an object rejects the whole list, even when records before
        // it were read.
        if (!value.isObject())
            throw Error("The server's list holds something other than records.");
        Record record;
        p_fill(value.toObject(), record);
        records.emplace_back(key, std::move(record));
    }
    return records;
}
} // namespace

std::vector<std::pair<QString, OnlineGame>> ReadOnlineGames(const QByteArray& p_json)
{
    return ReadList<OnlineGame>(p_json, [](const QJsonObject& p_value, OnlineGame& o_game) {
        // Each row ties a name in the reply to the field that it fills, so a further text field
        // needs just a row here and its member in the struct.
        const std::pair<QLatin1StringView, QString OnlineGame::*> kFields[] = {
            {QLatin1StringView("mapID"), &OnlineGame::mapID},
            {QLatin1StringView("mapName"), &OnlineGame::mapName},
            {QLatin1StringView("mapYear"), &OnlineGame::mapYear},
            {QLatin1StringView("mapSize"), &OnlineGame::mapSize},
            {QLatin1StringView("mapNation"), &OnlineGame::mapNation},
            {QLatin1StringView("userHost"), &OnlineGame::userHost},
            {QLatin1StringView("userJoin"), &OnlineGame::userJoin},
            {QLatin1StringView("userWin"), &OnlineGame::userWin},
            {QLatin1StringView("userLost"), &OnlineGame::userLost},
            {QLatin1StringView("userTurn"), &OnlineGame::userTurn},
            {QLatin1StringView("status"), &OnlineGame::status},
            {QLatin1StringView("created_on"), &OnlineGame::created_on},
            {QLatin1StringView("last_turn"), &OnlineGame::last_turn},
            {QLatin1StringView("start"), &OnlineGame::start},
            {QLatin1StringView("end"), &OnlineGame::end},
            {QLatin1StringView("totalTurns"), &OnlineGame::totalTurns},
        };
        for (const auto& [name, field] : kFields)
            o_game.*field = TextOf(Member(p_value, name));
    });
}

std::vector<std::pair<QString, OnlineUser>> ReadOnlineUsers(const QByteArray& p_json)
{
    return ReadList<OnlineUser>(p_json, [](const QJsonObject& p_value, OnlineUser& o_user) {
        o_user.username = TextOf(Member(p_value, QLatin1StringView("username")));
        o_user.platform = TextOf(Member(p_value, QLatin1StringView("platform")));
        o_user.created_on = TextOf(Member(p_value, QLatin1StringView("created_on")));
        o_user.last_login = TextOf(Member(p_value, QLatin1StringView("last_login")));
        // Counts beyond 32 bits are no real results.
        auto count = [&](QLatin1StringView p_name) {
            // The clamp has to come before the cast, since converting a double outside the range
            // of int32_t is undefined. So -3 becomes 0, 3000000000 becomes 2147483647 and 12.7
            // becomes 12.
            return int32_t(std::clamp(NumberOf(Member(p_value, p_name)), 0.0, double(INT32_MAX)));
        };
        o_user.matchWon = count(QLatin1StringView("matchWon"));
        o_user.matchLost = count(QLatin1StringView("matchLost"));
    });
}
