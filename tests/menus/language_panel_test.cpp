/*
 * Drives the main menu's language choice and checks that the stored setting, the active locale,
 * the flag and the translator's name stay in step. The fixture opens the main menu in English, so
 * the tests start from a known language. They then choose a language that works, one that cannot
 * be saved and one whose table cannot be read, and lastly reset the settings. Retranslations are
 * counted through a signal of SceneTranslator, and a refusal is read from row 0 of the toasts.
 */
#include "engine/built_in.h"
#include "engine/files.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "localisation/scene_translator.h"
#include "menus/main_menu.h"
#include "menus/settings_menu.h"
#include "model/player_settings.h"
#include "support/model_test.h"
#include "ui/confirmation.h"
#include "ui/scenes.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {
class LanguagePanel : public ModelTest {
protected:
    // Menu() dereferences MainMenu::instance, so the main menu has to be entered before the first
    // choice is made.
    LanguagePanel()
    {
        RegisterScenes();
        EnterScene(SceneNames::kMainMenu);
        Menu().SelectLanguage_Button("EN");
    }

    // A language other than English that has a table, or English when none has.
    static QString Translated()
    {
        // The first code whose file exists wins: with tables for FR and ES but none for DE, the
        // result is FR. A code added here must be one that ParseLanguageCode knows, because its
        // result is dereferenced at once.
        for (const char* code : {"DE", "FR", "ES", "IT", "PT", "NL", "SE", "NO", "CA", "BR"})
            if (QFileInfo::exists(Locale_Base::FilePath(*ParseLanguageCode(code))))
                return code;
        return "EN";
    }

    // Looked up anew at each call, so it still gives the current menu after a test enters the main
    // menu a second time.
    static MainMenu& Menu() { return *MainMenu::instance; }
};

TEST_F(LanguagePanel, AChoiceIsKeptAndShownAtOnce)
{
    const QString code = Translated();
    int retranslations = 0;
    const QObject listener;
    // Connected after the fixture's own choice of English, which is therefore not counted. The
    // listener is declared after the counter and so destroyed before it, which ends the connection
    // while the counter still exists.
    QObject::connect(&SceneTranslator::Instance(), &SceneTranslator::Translated, &listener, [&] { ++retranslations; });

    Menu().ManageLanguagesPanel();
    ASSERT_TRUE(Menu().isLanguagePanelShown);
    EXPECT_EQ(Menu().languages[0].code, "EN");
    Menu().SelectLanguage_Button(code);
    EXPECT_FALSE(Menu().isLanguagePanelShown);
    EXPECT_EQ(retranslations, 1);
    EXPECT_EQ(Menu().languageFlag(), "UI/Languages/" + code);
    EXPECT_EQ(Menu().translator(), LocalizationManager::GetActiveLocaleTranslator());
    // Reads the settings back, so the next check is about what was stored and not only about what
    // is in memory.
    PlayerSettings::Load();
    EXPECT_EQ(LanguageCode(PlayerSettings::GetInstance().Language), code);

    // No language has this code, so the choice made above has to survive it.
    Menu().SelectLanguage_Button("XX");
    EXPECT_EQ(LanguageCode(PlayerSettings::GetInstance().Language), code);
}

// The flag, the texts and the settings file agree whatever happens to the file.
TEST_F(LanguagePanel, AChoiceThatCannotBeSavedIsNotMade)
{
    const QString before = Menu().translator();
    Menu().ManageLanguagesPanel();
    // A folder at the settings file's path makes the save fail. The file must go first, because
    // mkpath cannot make a folder where a file stands.
    QFile::remove(PlayerSettings::FilePath());
    ASSERT_TRUE(QDir().mkpath(PlayerSettings::FilePath()));
    const int toasts = Toasts::instance->rows.Count();

    Menu().SelectLanguage_Button("DE");
    EXPECT_EQ(PlayerSettings::GetInstance().Language, GameLanguages::EN);
    EXPECT_EQ(LocalizationManager::activeLocale->language, GameLanguages::EN);
    EXPECT_EQ(Menu().languageFlag(), "UI/Languages/EN");
    EXPECT_EQ(Menu().translator(), before);
    EXPECT_TRUE(Menu().isLanguagePanelShown);
    ASSERT_EQ(Toasts::instance->rows.Count(), toasts + 1);
    EXPECT_EQ(Toasts::instance->rows[0].text, LocalizationManager::Translate("error-language not saved"));
    // Frees the path again, since a folder left there would block later saves.
    QDir(PlayerSettings::FilePath()).removeRecursively();
}

// A table damaged after the language list was made: the old language stays, and the player reads why. The game's
// own files are shared by the tests that run beside this one, so a copy of this program runs on a copy of them.
TEST_F(LanguagePanel, AChoiceWhoseTableCannotBeReadIsNotMade)
{
    // This test runs in two processes. Without the variable it prepares the copy, starts the child
    // and returns before the checks at the end; with it, the child skips this block and makes
    // those checks.
    if (qEnvironmentVariableIsEmpty("SALIENT_DAMAGED_TABLE")) {
        QTemporaryDir copy;
        const QString share = copy.filePath("share/salient");
        ASSERT_TRUE(QDir().mkpath(copy.filePath("bin")) && QDir().mkpath(share + "/locales"));
        // Links are enough for what is only read. The tables are real copies, because writing
        // de.txt through a link would damage the original.
        for (const QFileInfo& entry : QDir(BuiltIn::Folder()).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
            if (entry.fileName() != "locales") {
                ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), share + '/' + entry.fileName()));
            }
        }
        for (const QFileInfo& table : QDir(BuiltIn::Path("locales")).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(table.absoluteFilePath(), share + "/locales/" + table.fileName()));
        // The closing quote of the value is missing, which is the damage that the child has to
        // meet.
        Files::Write(share + "/locales/de.txt", "\"btn-start\" = \"Start");
        const QString program = copy.filePath("bin/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SALIENT_DAMAGED_TABLE", "de");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter repeats this test's name and has to follow it if the test is renamed.
        child.start(program, {"--gtest_filter=LanguagePanel.AChoiceWhoseTableCannotBeReadIsNotMade"});
        ASSERT_TRUE(child.waitForFinished(120'000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // The exit code alone proves little: a filter that matches no test also ends with 0. This
        // line shows that the one test did run.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    // Only the child comes this far. French is neither the fixture's language nor the refused one,
    // so a fall back to English would show, and the toast has to be in French.
    Menu().SelectLanguage_Button("FR");
    const QString french = Menu().translator();
    Menu().ManageLanguagesPanel();
    const int toasts = Toasts::instance->rows.Count();
    Menu().SelectLanguage_Button("DE");
    EXPECT_EQ(PlayerSettings::GetInstance().Language, GameLanguages::FR);
    EXPECT_EQ(LocalizationManager::activeLocale->language, GameLanguages::FR);
    EXPECT_EQ(Menu().languageFlag(), "UI/Languages/FR");
    EXPECT_EQ(Menu().translator(), french);
    EXPECT_TRUE(Menu().isLanguagePanelShown);
    ASSERT_EQ(Toasts::instance->rows.Count(), toasts + 1);
    EXPECT_EQ(Toasts::instance->rows[0].text,
              "Les textes de cette langue n'ont pas pu être lus. La langue reste inchangée.");
    PlayerSettings::Load();
    EXPECT_EQ(PlayerSettings::GetInstance().Language, GameLanguages::FR);

    // A start with the damaged table stored reads in English, and the flag is English too.
    PlayerSettings::GetInstance().Language = GameLanguages::DE;
    // Stored directly, since the menu has just refused this language and would not write it.
    PlayerSettings::GetInstance().Save();
    PlayerSettings::Load();
    EnterScene(SceneNames::kMainMenu);
    EXPECT_EQ(LocalizationManager::Translate("btn-start"), Locale_EN::Find("btn-start"));
    EXPECT_EQ(Menu().languageFlag(), "UI/Languages/EN");
    EXPECT_EQ(Menu().languageName(), "English");
}

TEST_F(LanguagePanel, AResetOfTheSettingsShowsTheDefaultLanguageAtOnce)
{
    Menu().SelectLanguage_Button(Translated());
    int retranslations = 0;
    const QObject listener;
    QObject::connect(&SceneTranslator::Instance(), &SceneTranslator::Translated, &listener, [&] { ++retranslations; });

    Settings* settings = Scenes::Create<Settings>();
    settings->ResetSettingsToDefault();
    // The reset waits for the player's answer, so nothing is checked before Yes.
    Confirmation::instance->Yes();
    const GameLanguages standard = LocalizationManager::GetSupportedLanguageCode();
    EXPECT_EQ(PlayerSettings::GetInstance().Language, standard);
    // Exactly one: none would leave the old texts on screen, and a second would be needless work.
    EXPECT_EQ(retranslations, 1);
    EXPECT_EQ(Menu().languageFlag(), "UI/Languages/" + LanguageCode(standard));
    EXPECT_EQ(Menu().translator(), LocalizationManager::GetActiveLocaleTranslator());
}

} // namespace
