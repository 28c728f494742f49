#include "localisation/capitals.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(Capitals(QString::fromUtf8(text)), QString::fromUtf8(capitals)) << text;
}

} // namespace
