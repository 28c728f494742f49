#pragma once

#include "engine/date_time.h"

#include <QString>

#include <optional>

class GameData;
class QByteArray;
class QCollator;
class QLocale;

namespace StaticClass {
// A number as the chosen language writes it: "1,5" in Brazilian, "1.5" in English; no thousands separator. The format
// and precision are those of QString::number.
QString GetNumberText(double p_value, char p_format = 'g', int p_precision = 6);
// A number typed as the chosen language writes it, or as the game writes it in files ("1.5"); nullopt for any other
// text.
std::optional<double> ReadNumberText(const QString& p_text);
// "1.5 K", "250 K", "2.34 M", with the chosen language's decimal sign.
QString GetManpowerForUI(int p_manpower);
QString GetSizeInMB(const QByteArray& p_bytes);
// "05s", "01min 05s", "1h 01min 05s", with the units of the chosen language.
QString GetDurationText(int p_seconds);

QString GetLocalizedIdeology(const QString& p_name);
QString GetLocalizedFaction(const QString& p_name);
QString GetLocalizedCampaignSide(const QString& p_country);
QString GetLocalizedScenario(const QString& p_filePath);
QString GetLocalizedCountry(const QString& p_country);
// A tile of the database by its own name, in the chosen language: the table's text for that name, else a shaped
// piece's kind with its number or the sides it joins ("Estrada 12", "Ponte N-S / NO-SE"), else the name as it is.
QString GetLocalizedTileName(const QString& p_name);
// The name of the scenario being played; a generated one is named after its sides, in the chosen language.
QString GetLocalizedScenarioName(const GameData& p_game);

// The locale in which the chosen language writes dates and numbers.
QLocale GetCultureInfo();
// The order in which a player of the chosen language looks names up, whatever the system's language.
QCollator GetNameCollator();
QString GetLocalizedDate(DateTime p_date);
QString GetLocalizedShortDate(DateTime p_date);
// A moment that the server wrote as ISO text, in the device's time zone and as the chosen language writes it. Text
// that is no such moment is shown as it came.
QString GetLocalizedMoment(const QString& p_isoText, bool p_withTime = true);
} // namespace StaticClass
