#include "localisation/capitals.h"
#include "model/player_settings.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Greek capitals drop their accents, keeping two vowels apart with a dialytika where the accent did; every other
// script keeps its accents, as an upper-casing of the text would.
TEST(Capitals, GreekDropsItsAccentsAndOtherScriptsKeepTheirs)
{
    const struct {
        const char* text;
        const char* capitals;
    } cases[] = {
        {"Άξονας", "ΑΞΟΝΑΣ"},
        {"Ουδέτεροι", "ΟΥΔΕΤΕΡΟΙ"},
        {"ΆΞΟΝΑΣ", "ΑΞΟΝΑΣ"},
        {"είναι", "ΕΙΝΑΙ"},
        {"τσάι", "ΤΣΑΪ"},
        {"Μάιος", "ΜΑΪΟΣ"},
        {"άυλος", "ΑΫΛΟΣ"},
        {"προϊόν", "ΠΡΟΪΟΝ"},
        {"Πρωτεΐνη", "ΠΡΩΤΕΪΝΗ"},
        {"Άξονας ή Σύμμαχοι", "ΑΞΟΝΑΣ Ή ΣΥΜΜΑΧΟΙ"},
        {"ήττα", "ΗΤΤΑ"},
        {"Αναίρεση (U)", "ΑΝΑΙΡΕΣΗ (U)"},
        {"Équipe française", "ÉQUIPE FRANÇAISE"},
        {"Straße", "STRASSE"},
        {"Ось", "ОСЬ"},
        {"Tarafsız", "TARAFSIZ"},
        {"轴心国", "轴心国"},
        {"", ""},
    };
    for (const auto& [text, capitals] : cases)
        EXPECT_EQ(Capitals(QString::fromUtf8(text), GameLanguages::EN), QString::fromUtf8(capitals)) << text;
}

// Turkish tells the dotted "i" from the dotless "ı" in capitals too; only the player's language decides.
TEST(Capitals, TurkishKeepsTheDotOfItsI)
{
    const struct {
        const char* text;
        GameLanguages language;
        const char* capitals;
    } cases[] = {
        {"Birimi seç", GameLanguages::TR, "BİRİMİ SEÇ"},
        {"Tarafsız", GameLanguages::TR, "TARAFSIZ"},
        {"İstihkâmcılar", GameLanguages::TR, "İSTİHKÂMCILAR"},
        {"tarihî", GameLanguages::TR, "TARİHÎ"},
        {"Berlin", GameLanguages::TR, "BERLİN"},
        {"Birimi seç", GameLanguages::EN, "BIRIMI SEÇ"},
        {"Finland", GameLanguages::FI, "FINLAND"},
    };
    for (const auto& [text, language, capitals] : cases)
        EXPECT_EQ(Capitals(QString::fromUtf8(text), language), QString::fromUtf8(capitals)) << text;

    GameLanguages& chosen = PlayerSettings::GetInstance().Language;
    const GameLanguages before = std::exchange(chosen, GameLanguages::TR);
    EXPECT_EQ(Capitals("Birim"), QString::fromUtf8("BİRİM"));
    chosen = before;
}

} // namespace
