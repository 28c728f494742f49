#include "autoplay/autoplay.h"
#include "editor/generator/map_generator.h"
#include "engine/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>

#include <iostream>

namespace {

constexpr const char* kUsage =
    "Usage: salient-autoplay (FILE.sav | --generate WxH --players N) --seed S --rounds R [--save OUT.sav]";

int ToNumber(const QString& p_text)
{
    bool isNumber = false;
    const int number = p_text.toInt(&isNumber);
    if (!isNumber)
        throw Error(kUsage);
    return number;
}

GeneratorSettings SettingsForSize(const QString& p_size)
{
    GeneratorSettings settings;
    settings.sizeX = ToNumber(p_size.section(u'x', 0, 0));
    settings.sizeY = ToNumber(p_size.section(u'x', 1));
    return settings;
}

void Print(const QJsonObject& p_line)
{
    std::cout << QJsonDocument(p_line).toJson(QJsonDocument::Compact).constData() << std::endl;
}

int Run(const QStringList& p_arguments)
{
    QCommandLineParser line;
    for (const char* option : {"generate", "players", "seed", "rounds", "save"})
        line.addOption(QCommandLineOption(option, {}, "value"));
    if (!line.parse(p_arguments) || line.positionalArguments().size() != (line.isSet("generate") ? 0 : 1))
        throw Error(kUsage);
    const int rounds = ToNumber(line.value("rounds"));

    Autoplay game(ToNumber(line.value("seed")));
    if (line.isSet("generate"))
        game.Generate(SettingsForSize(line.value("generate")), ToNumber(line.value("players")));
    else
        game.Load(line.positionalArguments().front());

    Print(game.Start().ToJson());
    const GameReport report = game.Play(rounds, [](const RoundReport& p_round) { Print(p_round.ToJson()); });
    Print(report.ToJson());
    for (const QString& violation : report.violations)
        std::cerr << qPrintable(violation) << '\n';
    if (line.isSet("save"))
        game.Save(line.value("save"));
    return report.violations.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    try {
        return Run(QCoreApplication::arguments());
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
