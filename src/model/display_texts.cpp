/*
 * Turns game values and stored names into text in the player's chosen language, and reads typed
 * numbers back. The language comes from PlayerSettings and is read anew at each call, so a change
 * shows from the next call on. GetCultureInfo maps it to a locale; NumberLocale takes the
 * thousands separators out of that for the number functions, while the date functions edit the
 * locale's own long format. Names are looked up through LocalizationManager, and mostly fall back
 * to the name itself, so that a gap in the tables shows an untranslated name and not the marker
 * kNoTranslation.
 */
#include "model/display_texts.h"

#include "localisation/localization_manager.h"
#include "model/countries.h"
#include "model/game_data.h"
#include "model/map.h"
#include "model/menu_state.h"
#include "model/player.h"
#include "model/player_settings.h"
#include "model/tile_pieces.h"

#include <QCollator>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {
// A row covers sizes up to and including `upTo`. The number is cut to a multiple of `precision`,
// then divided by `unit`: 12,345 falls in the second row, is cut to 12,300 and shows as "12.3 K".
struct ManpowerScale {
    int64_t upTo;
    int precision; // Whatever is less than this is cut off.
    int unit;
    const char* suffix;
};

// Rows must rise by `upTo`, as the first that fits is taken, and the last must fit any number, as
// the search result is used without a check. One million still belongs to the third row and reads
// "1000 K"; 1,000,001 reads "1 M".
constexpr ManpowerScale kManpowerScales[] = {
    {9'999, 10, 1'000, " K"},
    {99'999, 100, 1'000, " K"},
    {1'000'000, 1'000, 1'000, " K"},
    {INT64_MAX, 10'000, 1'000'000, " M"},
};

// A language without a row gets United States English from GetCultureInfo, and GetLocalizedDate
// takes the missing row as its sign to compose the date by hand. Adding a row can therefore change
// the order of a date as well as the locale.
constexpr std::pair<GameLanguages, const char*> kDateCultures[] = {
    {GameLanguages::FR, "fr-FR"},    {GameLanguages::DE, "de-DE"}, {GameLanguages::IT, "it-IT"},
    {GameLanguages::PT, "pt-PT"},    {GameLanguages::RU, "ru-RU"}, {GameLanguages::KR, "ko-KR"},
    {GameLanguages::JP, "ja-JP"},    {GameLanguages::PL, "pl-PL"}, {GameLanguages::FI, "fi-FI"},
    {GameLanguages::SE, "sv-SE"},    {GameLanguages::TR, "tr-TR"}, {GameLanguages::ES, "es-ES"},
    {GameLanguages::GR, "el-GR"},    {GameLanguages::CZ, "cs-CZ"}, {GameLanguages::CNS, "zh-Hans"},
    {GameLanguages::CNT, "zh-Hant"}, {GameLanguages::NL, "nl-NL"}, {GameLanguages::NO, "nb-NO"},
    {GameLanguages::CA, "ca-ES"},    {GameLanguages::BR, "pt-BR"},
};

// The languages that join a month to its year with "de": "setembro de 1939".
constexpr GameLanguages kMonthOfYear[] = {GameLanguages::ES, GameLanguages::PT, GameLanguages::BR, GameLanguages::CA};

QLocale NumberLocale()
{
    QLocale locale = StaticClass::GetCultureInfo();
    // Rejecting separators matters when reading: in German the dot is one, so "1.500" fails here
    // instead of becoming 1500, and ReadNumberText then takes it as 1.5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString TranslateOr(const QString& p_key, const QString& p_fallback)
{
    const QString text = LocalizationManager::Translate(p_key);
    return text == kNoTranslation ? p_fallback : text;
}

// The English word with which a shaped piece's name starts, and the key of its kind in the tables.
struct PieceKind {
    TilePieces::Family family;
    const char* stem;
    const char* key;
};

// GetLocalizedTileName uses the row it finds without a check, so each family that
// TilePieces::Named can answer needs one. The search goes by family and not by stem, since "Rail"
// also begins "Railroad" and "Rail bridge".
constexpr PieceKind kPieceKinds[] = {
    {TilePieces::Family::Coast, "Coast", "tilename-Coast"},
    {TilePieces::Family::Harbour, "Harbour", "Harbour"},
    {TilePieces::Family::SmallHarbour, "SmallHarbour", "Small harbour"},
    {TilePieces::Family::Beach, "Beach", "Beach"},
    {TilePieces::Family::Road, "Road", "Road"},
    {TilePieces::Family::Railroad, "Railroad", "Railroad"},
    {TilePieces::Family::River, "River", "River"},
    {TilePieces::Family::RoadAndRail, "Rail", "tilename-Rail and road"},
    {TilePieces::Family::RoadBridge, "Bridge", "Bridge"},
    {TilePieces::Family::RailBridge, "Rail bridge", "tilename-Rail bridge"},
    {TilePieces::Family::RoadAndRailBridge, "Twin bridge", "tilename-Twin bridge"},
    {TilePieces::Family::SeaBridge, "Sea bridge", "tilename-Sea bridge"},
};

// "N-S with road SW-NE" as "N-S / SO-NE": the sides in the language's own letters, the two courses apart.
QString SidesText(QString p_sides)
{
    static const QRegularExpression joiner(R"( (with road|over) )");
    static const QRegularExpression side(R"(\b(NE|NW|SE|SW|N|S)\b)");
    p_sides.replace(joiner, " / ");
    // Built apart from `p_sides`, so that the match positions stay right when a translation
    // differs in length, and a translated letter is not taken for a side again.
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : side.globalMatch(p_sides)) {
        text += p_sides.mid(done, match.capturedStart() - done) +
                TranslateOr("tilename-" + match.captured(), match.captured());
        done = match.capturedEnd();
    }
    // Keeps what follows the last side; a text without sides, such as "12", comes back whole.
    return text + p_sides.mid(done);
}

QString YearText(DateTime p_date)
{
    // Padded to four digits: the year 476 gives "0476".
    return QString::number(p_date.Year()).rightJustified(4, '0');
}

// Chinese, Japanese and Korean write the year first and number the month and the day, each with its own sign. Their
// locale's long form is taken, less the weekday, and less the day where only the month is shown.
std::optional<QString> YearFirstDate(DateTime p_date, bool p_withDay)
{
    static const std::array yearFirst = {GameLanguages::CNS, GameLanguages::CNT, GameLanguages::JP, GameLanguages::KR};
    // For other languages the empty answer tells the caller to use its own layout.
    if (!std::ranges::count(yearFirst, PlayerSettings::GetInstance().Language))
        return std::nullopt;
    static const QRegularExpression weekday(R"(\s*dddd\s*)");
    static const QRegularExpression day(R"(\s*\bd{1,2}[^yMd\s]*)");
    const QLocale locale = StaticClass::GetCultureInfo();
    QString format = locale.dateFormat(QLocale::LongFormat).remove(weekday);
    // The weekday must be gone by now, as the day pattern would take two letters out of "dddd" and
    // leave the rest. "yyyy年M月d日" loses the day together with its sign and becomes "yyyy年M月".
    if (!p_withDay)
        format.remove(day);
    return locale.toString(QDate(p_date.Year(), p_date.Month(), p_date.Day()), format.trimmed());
}
} // namespace

QString StaticClass::GetNumberText(double p_value, char p_format, int p_precision)
{
    return NumberLocale().toString(p_value, p_format, p_precision);
}

std::optional<double> StaticClass::ReadNumberText(const QString& p_text)
{
    bool isNumber = false;
    double value = NumberLocale().toDouble(p_text.trimmed(), &isNumber);
    // Comes second, so that the chosen language's reading wins wherever it has one.
    if (!isNumber)
        value = QLocale::c().toDouble(p_text.trimmed(), &isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

QString StaticClass::GetManpowerForUI(int p_manpower)
{
    // Widened before `abs`, as the lowest int has no positive counterpart of its own type.
    const ManpowerScale& scale = *std::ranges::find_if(
        kManpowerScales, [&](const ManpowerScale& p_scale) { return std::abs(int64_t{p_manpower}) <= p_scale.upTo; });
    // Cut in whole numbers: in floating point 2300 would show as 2.29.
    const double shown = static_cast<double>(p_manpower - p_manpower % scale.precision) / scale.unit;
    // The shortest form drops trailing zeros: 2,500 gives "2.5 K", not "2.50 K". The remainder
    // carries the number's sign, so -2,345 is cut towards zero, to "-2.34 K".
    return NumberLocale().toString(shown, 'f', QLocale::FloatingPointShortest) + scale.suffix;
}

QString StaticClass::GetSizeInMB(const QByteArray& p_bytes)
{
    // 1,572,864 bytes show as 1.50.
    constexpr double kMegabyte = 1024 * 1024;
    return NumberLocale().toString(static_cast<double>(p_bytes.size()) / kMegabyte, 'f', 2) + u' ' +
           LocalizationManager::Translate("txt-megabytes");
}

QString StaticClass::GetDurationText(int p_seconds)
{
    const auto twoDigits = [](int p_number) { return QString("%1").arg(p_number, 2, 10, QChar(u'0')); };
    // 3,665 seconds give 1 hour, 61 % 60 = 1 minute and 5 seconds. Hours do not wrap into days:
    // 90,000 seconds show 25 hours.
    const int hours = p_seconds / 3600;
    const int minutes = p_seconds / 60 % 60;
    QString text = twoDigits(p_seconds % 60) + LocalizationManager::Translate("txt-time seconds");
    // Each larger unit goes in front of the text so far, hence minutes before hours. Zero minutes
    // are still shown after hours: 3,605 seconds read "1h 00min 05s".
    if (hours > 0 || minutes > 0)
        text.prepend(twoDigits(minutes) + LocalizationManager::Translate("txt-time minutes") + u' ');
    if (hours > 0)
        text.prepend(QString::number(hours) + LocalizationManager::Translate("txt-time hours") + u' ');
    return text;
}

QString StaticClass::GetLocalizedIdeology(const QString& p_name)
{
    return TranslateOr(p_name, p_name);
}

QString StaticClass::GetLocalizedFaction(const QString& p_name)
{
    return TranslateOr(p_name, p_name);
}

QString StaticClass::GetLocalizedCampaignSide(const QString& p_country)
{
    // Only these two countries give the Axis text; every other name gives the Allies text.
    const bool isAxis = p_country == Countries::kNaziGermany || p_country == Countries::kJapan;
    return LocalizationManager::Translate(isAxis ? "txt-axis side" : "txt-allies side");
}

QString StaticClass::GetLocalizedScenario(const QString& p_filePath)
{
    const QFileInfo file(p_filePath);
    // The key includes the extension, the fallback does not: "Winter.v2.sav" is looked up as such,
    // and shown as "Winter.v2" when the tables lack it.
    return TranslateOr(file.fileName(), file.completeBaseName());
}

QString StaticClass::GetLocalizedScenarioName(const GameData& p_game)
{
    const QString& name = p_game.map->ScenarioName;
    if (!name.startsWith(kGeneratedScenarioPrefix))
        return name;
    // One entry for each player, in turn order.
    QStringList sides;
    for (const auto& player : p_game.listOfPlayers)
        sides.append(GetLocalizedCountry(player->Country));
    return LocalizationManager::Translate("txt-generated scenario name") + sides.join(u" – ");
}

QString StaticClass::GetLocalizedCountry(const QString& p_country)
{
    // Asked first, so that a modded country keeps its own name even if the tables hold the same
    // key, and its lack of a translation is not logged.
    if (Contains(MenuState::moddedCountries, p_country))
        return p_country;
    QString text = LocalizationManager::Translate(p_country);
    if (text != kNoTranslation)
        return text;
    qDebug("%s is missing a translation in %s", qUtf8Printable(p_country),
           qUtf8Printable(LanguageCode(PlayerSettings::GetInstance().Language)));
    return p_country;
}

QString StaticClass::GetLocalizedTileName(const QString& p_name)
{
    // An entry for the whole name wins over the name composed below.
    if (const QString text = LocalizationManager::Translate(p_name); text != kNoTranslation)
        return text;
    const TilePieces::Piece* piece = TilePieces::Named(p_name.toStdString());
    if (!piece)
        return p_name;
    const PieceKind& kind = *std::ranges::find(kPieceKinds, piece->family, &PieceKind::family);
    // Stems are plain ASCII, so their byte count is also their length in the name. "Road 12" loses
    // four characters and is trimmed to "12", before the translated kind goes in front.
    const QString rest = p_name.mid(qsizetype(std::strlen(kind.stem))).trimmed();
    return TranslateOr(kind.key, kind.stem) + u' ' + SidesText(rest);
}

QLocale StaticClass::GetCultureInfo()
{
    for (const auto& [language, culture] : kDateCultures) {
        if (language == PlayerSettings::GetInstance().Language)
            return QLocale(QString::fromLatin1(culture));
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QCollator StaticClass::GetNameCollator()
{
    return QCollator(GetCultureInfo());
}

// Several languages decline a month's name after a day, and not when it stands alone.
QString StaticClass::GetLocalizedDate(DateTime p_date)
{
    if (std::optional<QString> date = YearFirstDate(p_date, true))
        return *date;
    const GameLanguages language = PlayerSettings::GetInstance().Language;
    // The United States long form would put the month first; this gives "1 September 1939".
    if (!std::ranges::count(kDateCultures, language, &std::pair<GameLanguages, const char*>::first))
        return QString::number(p_date.Day()) + ' ' + GetCultureInfo().monthName(p_date.Month()) + ' ' +
               YearText(p_date);
    // The culture's own long form, less the weekday: the dot after the day in German, Czech, Finnish and Norwegian,
    // the "de" of Spanish and Portuguese, the month declined after its day.
    static const QRegularExpression weekday(R"(dddd[,\s]*|[,\s]*dddd)");
    const QLocale locale = GetCultureInfo();
    // The weekday may stand at either end, so the pattern takes the comma and spaces on either
    // side of it: "dddd, d. MMMM yyyy" becomes "d. MMMM yyyy".
    const QString format = locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
    return locale.toString(QDate(p_date.Year(), p_date.Month(), p_date.Day()), format);
}

QString StaticClass::GetLocalizedShortDate(DateTime p_date)
{
    if (std::optional<QString> date = YearFirstDate(p_date, false))
        return *date;
    const bool isJoined = std::ranges::count(kMonthOfYear, PlayerSettings::GetInstance().Language);
    return GetCultureInfo().standaloneMonthName(p_date.Month()) + (isJoined ? " de " : " ") + YearText(p_date);
}

QString StaticClass::GetLocalizedMoment(const QString& p_isoText, bool p_withTime)
{
    const QDateTime moment = QDateTime::fromString(p_isoText, Qt::ISODate);
    if (!moment.isValid())
        return p_isoText;
    const QLocale locale = GetCultureInfo();
    // Text with a "Z" or an offset is converted; without one, Qt has already read it as local
    // time. The date is taken after this step, so 23:30 UTC shows the next day in a zone two hours
    // ahead.
    const QDateTime local = moment.toLocalTime();
    return p_withTime ? locale.toString(local, QLocale::ShortFormat)
                      : locale.toString(local.date(), QLocale::ShortFormat);
}
