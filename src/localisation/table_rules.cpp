/*
 * Holds, as constant data, what the check of each translated table goes by: keys it lacks or adds,
 * exact texts for chosen keys, the words around a shortcut's name, its characters and scripts, and
 * exceptions of single languages. MakeRules builds one TableRules per language, with small helpers
 * for the parts that repeat, and fills in the faces from SceneTranslator at the end. TableRulesOf
 * builds that list on first use and hands out references and pointers into it, so callers share
 * one set of rules that stays as built. BindableKeys is derived from the Greek bindings, the
 * widest set, while FragmentKeys is a list of its own that belongs to no single language.
 */
#include "localisation/table_rules.h"

#include "localisation/scene_translator.h"

#include <algorithm>

namespace {

using Binding = TableRules::Binding;
using Quote = TableRules::Quote;
using enum GameLanguages;

// Keys that several tables name are spelled once here, so that a missing key, a quote and a
// binding can't drift apart by a letter. The spaces and hyphens inside them are part of the key.
// Being pointers to literals, they last as long as the program and can be copied freely into the
// vectors below.
constexpr const char* kSkipTurn = "btn-skip turn";
constexpr const char* kBannedFromChat = "info-banned from chat";
// The next and previous unit tooltips play two parts. In the French, Norwegian, Turkish and Greek
// rules they are bindings, with a shortcut's name after the words. In the Chinese, Japanese,
// Korean, Swedish, Czech and Finnish rules they are plain quotes. No table lists them as both,
// which would ask two different things of one text.
constexpr const char* kNextUnit = "tooltip-next unit button";
constexpr const char* kPreviousUnit = "tooltip-prev unit button";
constexpr const char* kSwapView = "tooltip-swap land air view button";
constexpr const char* kQuicksave = "tooltip-quicksave";

// Sixteen of the nineteen tables share this pair; Catalan, Norwegian and Turkish spell out a list
// of their own. The vector is filled while the program's globals are set up, and MakeRules copies
// it, so the rules must not be asked for first from the initialiser of a global in another source
// file, where this one may not be built yet.
const std::vector<const char*> kUsualMissing = {kSkipTurn, kBannedFromChat};

// Pairs texts with the eleven common keys, aligned at the end of the key list and not at its
// start. A table can thus leave out keys only from the front: four texts cover the sides, from
// Axis to Neutral, and eleven cover the ideologies as well. The texts carry no key of their own,
// so their order must be that of kKeys.
std::vector<Quote> Head(std::vector<const char*> p_texts)
{
    // The order is a contract with each call of Head. A key inserted or moved here shifts the
    // texts of all tables without an error from the compiler, and a key added at the end would
    // pull the four-text calls along by one, giving Axe to Allies.
    static constexpr const char* kKeys[] = {
        "Democracy", "National Socialism", "Fascism", "Communism", "Null", "None", "Both", "Axis",
        "Allies",    "Communists",         "Neutral"};
    std::vector<Quote> quotes;
    // French passes four texts, so first is 11 - 4 = 7 and the pairs begin at Axis. With eleven
    // texts first is 0 and they begin at Democracy. More than eleven must not be passed: the
    // subtraction is unsigned and would wrap to a huge index. With no texts at all, first is 11
    // and the loop doesn't run.
    const size_t first = std::size(kKeys) - p_texts.size();
    // For the four French texts, i = 0 pairs kKeys[7], Axis, with Axe, and i = 3 pairs kKeys[10],
    // Neutral, with Neutre.
    for (size_t i = 0; i < p_texts.size(); ++i)
        quotes.push_back({kKeys[first + i], p_texts[i]});
    return quotes;
}

// Puts a table's own quotes behind the common ones from Head. Keys are not compared, so a key that
// stands in both lists would be kept twice, possibly with two texts; a table must therefore not
// repeat one of the eleven common keys in its second list.
std::vector<Quote> Join(std::vector<Quote> p_first, const std::vector<Quote>& p_second)
{
    // The first list was taken by value, so growing it leaves the caller's vector alone, and the
    // second is a separate object, so the insertion can't upset the range it reads from.
    p_first.insert(p_first.end(), p_second.begin(), p_second.end());
    return p_first;
}

// The pair of shortcut tooltips that fifteen tables use. Each argument is the wording in front of
// the shortcut's name, and its closing spaces and colon count as part of it. An argument left out
// stays null in the binding, so whoever reads the third member has to allow for that.
std::vector<Binding> SwapAndQuicksave(const char* p_swap = nullptr, const char* p_quicksave = nullptr)
{
    return {{kSwapView, "ShowHideGroundAirUnit", p_swap}, {kQuicksave, "Quicksave", p_quicksave}};
}

// As SwapAndQuicksave, for the French, Norwegian and Turkish tables, whose next and previous unit
// tooltips name a shortcut too. The arguments are four strings of the same type, so two of them
// swapped would compile and tie a wording to the wrong key: the order is next, previous, swap,
// quicksave.
std::vector<Binding> FourBindings(const char* p_next = nullptr, const char* p_previous = nullptr,
                                  const char* p_swap = nullptr, const char* p_quicksave = nullptr)
{
    // The middle member names the setting whose shortcut the tooltip shows, and does not change
    // with the language. The same pairs of key and name stand in GreekBindings, from which
    // BindableKeys is made, so a name changed here has to be changed there as well.
    return {{kNextUnit, "NextUnit", p_next},
            {kPreviousUnit, "PreviousUnit", p_previous},
            {kSwapView, "ShowHideGroundAirUnit", p_swap},
            {kQuicksave, "Quicksave", p_quicksave}};
}

// Greek puts the shortcut in parentheses and does so in more tooltips than the other tables,
// twelve bindings in all. These include each key that SwapAndQuicksave and FourBindings use, which
// is why BindableKeys can take its list from here. A binding given to another language under a key
// that is absent here would be absent there too.
std::vector<Binding> GreekBindings()
{
    // Six of them keep the parenthesis on the line of their last word with a no-break space.
    std::vector<Binding> bindings = {
        {"tooltip-undo button", "Undo", "Αναίρεση κίνησης της μονάδας\u00A0("},
        {"tooltip-heal button", "ResupplyManpower", "Θεραπεύστε τη μονάδα\u00A0("},
        {"tooltip-resupply ammo button", "ResupplyAmmo", "Ανεφοδιασμός πυρομαχικών\u00A0("},
        {"tooltip-resupply fuel button", "ResupplyFuel", "Ανεφοδιασμός καυσίμων\u00A0("},
        {"tooltip-resupply ammo and fuel button", "ResupplyAmmoAndFuel",
         "Ανεφοδιασμός πυρομαχικών και καυσίμων\u00A0("},
        {"tooltip-sleep button", "PutUnitToSleep", "Παράλειψη, ύπνος, ξύπνημα\u00A0("},
        {kNextUnit, "NextUnit", "Επιλέξτε την επόμενη μονάδα ("},
        {kPreviousUnit, "PreviousUnit", "Επιλέξτε την προηγούμενη μονάδα ("},
        {kSwapView, "ShowHideGroundAirUnit", "Εναλλαγή προβολής μονάδων αέρα/ξηράς ("},
        {"tooltip-nato button", "SwitchNATOGraphics",
         "Εναλλάξτε τα σύμβολα απεικόνισης των μονάδων μεταξύ κανονικών και ΝΑΤΟ ("},
        {"tooltip-show buildings button", "ShowBuilding", "Εμφάνιση/Απόκρυψη αστικών περιοχών στο χάρτη ("},
    };
    // Each wording so far ends in an opening parenthesis, so the closing one is set for all eleven
    // at once. With a shortcut called U, for instance, the undo tooltip would read as its words,
    // then (U).
    for (Binding& binding : bindings)
        binding.suffix = ")";
    // Added after the loop on purpose: the quicksave tooltip leads to its shortcut with a dash and
    // has no parenthesis to close. Placed in the list above, it would be given a stray one as its
    // suffix.
    bindings.push_back({kQuicksave, "Quicksave", "Γρήγορη αποθήκευση - "});
    return bindings;
}

// Chinese has a function to itself because its exceptions are long, as have Japanese and Korean.
// Several quotes begin with a space or end in a full-width colon, since the text is joined to a
// name or a number when it is shown; those edges belong to the quote and must not be trimmed.
TableRules ChineseRules()
{
    // Designated initialisers have to follow the order in which TableRules declares its members,
    // so a new member goes in at its declared place and not at the end. Members that are left out
    // take their default or are empty. Here the first ten keys of ownEdges have their whole text
    // among the quotes as well, and the other eight, from info-upload file size on, do not.
    // Operation Overlord.sav is both an own key and a quote, so its text is pinned too.
    return {
        .language = CNS,
        .missingKeys = kUsualMissing,
        .ownKeys = {"Operation Overlord.sav"},
        .bindings = SwapAndQuicksave("改变空中/地面单位视图 - 快捷方式: ", "快速保存 - "),
        .quotes = Join(Head({"民主主义", "纳粹主义", "法西斯主义", "共产主义", "无", "无", "两者", "轴心国", "同盟国",
                             "共产国际", "中立国"}),
                       {{"txt-translator", "翻译作者: "},
                        {"txt-unknown translator", "翻译作者: 未知"},
                        {"txt-none", "无"},
                        {"txt-axis side", "轴心国"},
                        {"txt-allies side", "同盟国"},
                        {"Operation Overlord.sav", "霸王行动"},
                        {"Operation Overlord 1944.sav", "霸王行动 1944"},
                        {kNextUnit, "选择下一个单位"},
                        {kPreviousUnit, "选择上一个单位"},
                        {"tooltip-settings button", "设置 - 快捷方式: esc"},
                        {"txt-autosave", "自动保存"},
                        {"txt-autosave multiplayer", "自动保存 - 多人模式"},
                        {"txt-quicksave", "快速保存"},
                        {"txt-AI", "AI"},
                        {"txt-UI volume", "UI"},
                        {"btn-mods", "Mods"},
                        {"drpdwn-IA", "AI"},
                        {"history-xp", "XP: "},
                        {"history-rank", "Rank: "},
                        {"txt-health", "Health: "},
                        {"txt-fps", "FPS"},
                        {"info-unit received hero", "收到一个新英雄!"},
                        {"relationship-support 2", "在他们的战争中"},
                        {"error-not enough funds redeploy", "您的资金不足，无法重新部署此单位。您需要："},
                        {"txt-tile transfer received", " 转移给您："},
                        {"txt-tile transfer lost ownership", " 取得了 的所有权"},
                        {"error-request not enough funds", "资金不足，无法请求此地块的所有权。所需资金："},
                        {"info-request tile cost", "请求此地块将花费："},
                        {"confirmation-redeploy unit", "重新部署此单位将花费："},
                        {"info-annex tile cost", "吞并此地块将花费："},
                        {"txt-tile annexed", " 吞并："},
                        // The whole sentence, not only its first words.
                        {"tooltip-hold vp", "达到回合上限时必须守住此胜利点。"}}),
        .characters = "！（），：？、。《》〈〉“”—",
        .scripts = {QChar::Script_Han},
        .ownEdges = {"info-unit received hero", "relationship-support 2", "error-not enough funds redeploy",
                     "txt-tile transfer received", "txt-tile transfer lost ownership", "error-request not enough funds",
                     "info-request tile cost", "confirmation-redeploy unit", "info-annex tile cost", "txt-tile annexed",
                     "info-upload file size", "txt-capitulation warning all", "txt-capitulation warning any",
                     "txt-do either before turn", "error-mod file not loaded", "error-mod file not loaded from",
                     "error-mod sound format", "txt-status code"},
        .sameAsEnglish = 8,
    };
}

// Unlike Chinese and Korean, Japanese pins few whole texts and leans on a long list of ownEdges
// instead; of those keys, only txt-translator is quoted as well. Its quotes and its swap binding
// use the full-width colon with no space after it, where most other tables have a plain colon and
// a space.
TableRules JapaneseRules()
{
    // Three scripts are needed because one Japanese sentence mixes Han, Hiragana and Katakana. The
    // long vowel mark ー, which many Katakana words here contain, still has to be listed among the
    // characters: Unicode counts it as common to several scripts, so QChar does not report it as
    // Katakana. The full-width punctuation is listed for the same reason.
    return {
        .language = JP,
        .missingKeys = kUsualMissing,
        .bindings = SwapAndQuicksave("航空/陸地ユニットビュー切り替え - ショートカット：", "クイックセーブ - "),
        .quotes = Join(Head({"民主主義", "国家社会主義", "ファシズム", "共産主義", "ヌル", "なし", "両方", "枢軸",
                             "連合国", "共産主義者", "中立"}),
                       {{"txt-translator", "翻訳者："},
                        {"txt-unknown translator", "翻訳者：不明"},
                        {kNextUnit, "次のユニットを選択"},
                        {kPreviousUnit, "前のユニットを選択"},
                        {"tooltip-settings button", "設定 - ショートカット：Escape"},
                        {"txt-AI", "AI"},
                        {"drpdwn-IA", "AI"},
                        {"txt-fps", "FPS"}}),
        .characters = "ー・！％（）：＝？、。々「」",
        .scripts = {QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana},
        .ownEdges = {"confirmation-redeploy unit",
                     "error-RPC processing",
                     "error-not enough funds invite",
                     "error-not enough funds redeploy",
                     "error-pbem error",
                     "error-request not enough funds",
                     "info-request tile cost",
                     "txt-bomb tiles",
                     "txt-deal damage",
                     "txt-defend tiles",
                     "txt-destroy units",
                     "txt-do either before turn",
                     "txt-players in lobby",
                     "txt-protect units",
                     "txt-selected map",
                     "txt-total tiles",
                     "txt-translator",
                     "txt-tile transfer received",
                     "info-upload file size",
                     "info-sending map to",
                     "notif-country change",
                     "notif-your country changed",
                     "txt-you captured",
                     "error-event not properly set up",
                     "error-player missing vp",
                     "error-player without country",
                     "error-player without faction",
                     "history-got hero",
                     "info-unit received hero",
                     "txt-AI playing",
                     "txt-X secondary objectives",
                     "notif-received funds 2",
                     "txt-tile transfer lost ownership",
                     "info-diplomacy confirmation",
                     "error-mod file not loaded",
                     "error-mod file not loaded from",
                     "error-mod sound format",
                     "txt-status code"},
        .sameAsEnglish = 3,
    };
}

// Korean sets particles and verb endings behind a name, so many of its fragments start without the
// space that a separate word would have, as in the text of error-player missing vp, while others,
// such as relationship-joined faction, do begin with one. Both forms are deliberate data and must
// be kept to the letter.
TableRules KoreanRules()
{
    // All nineteen keys in ownEdges also have their full text in the quotes, so a change to one of
    // these texts means a change to its quote. This is the only table that sets ownLines. The head
    // line of a policy is extra to the English text, so those four keys are named one by one and
    // the rest get no such allowance.
    return {
        .language = KR,
        .missingKeys = kUsualMissing,
        .bindings = SwapAndQuicksave("공중/육지 유닛 보기 전환 - 바로 가기: ", "퀵세이브 - "),
        .quotes = Join(Head({"민주주의", "나치 주의", "파시즘", "공산주의", "무효", "없음", "양측", "축", "연합국",
                             "공산주의자", "중립"}),
                       {{"txt-translator", "번역: "},
                        {kNextUnit, "다음 유닛 선택"},
                        {kPreviousUnit, "이전 유닛 선택"},
                        {"tooltip-settings button", "설정 - 바로 가기: Escape"},
                        {"txt-autosave", "자동 저장"},
                        {"txt-autosave multiplayer", "자동 저장 - 멀티플레이어"},
                        {"txt-quicksave", "퀵세이브"},
                        {"txt-UI volume", "UI"},
                        {"drpdwn-IA", "AI"},
                        {"history-xp", "XP: "},
                        {"txt-fps", "FPS"},
                        {"info-friend online", "님이 온라인 상태로 변경되었습니다."},
                        {"info-sending map to", "맵 저장 파일을 전송 중: "},
                        {"info-unit received hero", "새로운 영웅을 획득했습니다!"},
                        {"txt-AI playing", "이(가) 플레이 중입니다..."},
                        {"txt-do either before turn", "턴 전에 다음 중 하나를 수행하십시오 : "},
                        {"notif-no path found", "웨이포인트로 가는 경로를 찾을 수 없습니다"},
                        {"notif-received funds 1", " 님이 받았습니다 "},
                        {"notif-received funds 2", " 자금"},
                        {"notif-lost vp", "이 손실되었습니다"},
                        {"relationship-joined faction", " 에 가입했습니다: "},
                        {"history-upgraded to", " 로 업그레이드."},
                        {"history-downgraded to", " 로 다운그레이드."},
                        {"history-got hero", "용감함으로 인해 데코레이션 받음."},
                        {"error-unit purchase limit reached", "이 유닛의 구매 한도에 도달했습니다."},
                        {"error-player missing vp", "의 승리 포인트가 없습니다."},
                        {"error-player without faction", "은(는) 팩션을 설정하지 않았습니다."},
                        {"error-player without country", "은(는) 국가를 설정하지 않았습니다."},
                        {"info-upload file size", "파일 업로드 시작 (1 / 2) : "},
                        {"txt-tile transfer lost ownership", " 의 소유권을 가져갔습니다"},
                        // The whole sentence: the tooltip of a victory point to hold is never blank.
                        {"tooltip-hold vp", "턴 제한에 도달했을 때 이 승리 포인트를 보유하고 있어야 합니다."}}),
        .characters = "·~",
        .scripts = {QChar::Script_Hangul},
        .ownEdges = {"info-friend online", "info-sending map to", "info-unit received hero", "txt-AI playing",
                     "txt-do either before turn", "notif-no path found", "notif-received funds 1",
                     "notif-received funds 2", "notif-lost vp", "relationship-joined faction", "history-upgraded to",
                     "history-downgraded to", "history-got hero", "error-unit purchase limit reached",
                     "error-player missing vp", "error-player without faction", "error-player without country",
                     "info-upload file size", "txt-tile transfer lost ownership"},
        // Korean heads four of the occupation policies with a line of their own.
        .ownLines = {"poldescr-Balanced approach", "poldescr-Aggressive approach", "poldescr-Secret police",
                     "poldescr-Forced labor"},
        .sameAsEnglish = 4,
    };
}

// Builds the nineteen tables, one for each language, in the order in which All() then lists them.
// The texts are narrow literals in Latin, Greek, Cyrillic, Chinese, Japanese and Korean letters,
// so the file needs a character set that holds them all at once, in practice UTF-8. A new language
// needs one push_back, placed above the loop that sets the faces.
std::vector<TableRules> MakeRules()
{
    std::vector<TableRules> all;
    // French, German, Spanish, Italian and Portuguese give Head four texts only, so their words
    // for the ideologies and for Null, None and Both are not pinned here. They set no scripts
    // either: their accented letters and special quotation marks are listed one by one in
    // characters.
    all.push_back(
        {.language = FR,
         .missingKeys = kUsualMissing,
         .bindings = FourBindings(
             "Sélectionner l'unité suivante - raccourci : ", "Sélectionner l'unité précédente - raccourci : ",
             "Échanger la vue des unités aériennes/terrestres - raccourci : ", "Sauvegarde rapide - raccourci : "),
         .quotes = Head({"Axe", "Alliés", "Communistes", "Neutre"}),
         .characters = "«»ÀÉÊàâçèéêîïôöùûüœ’"});
    all.push_back({.language = DE,
                   .missingKeys = kUsualMissing,
                   .bindings = SwapAndQuicksave("Ansicht von Luft- / Landeinheiten wechseln - Tastenkürzel: ",
                                                "Schnellspeicherung - "),
                   .quotes = Head({"Achsenmächte", "Allierten", "Kommunisten", "Neutral"}),
                   .characters = "ÄÜßäöü„“"});
    all.push_back(
        {.language = ES,
         .missingKeys = kUsualMissing,
         .bindings = SwapAndQuicksave("Cambiar la vista de unidades aéreas/terrestres - atajo: ", "Guardado rápido - "),
         .quotes = Head({"Eje", "Aliados", "Comintern", "Neutral"}),
         .characters = "¡¿ÁÍÓÚáéíñóúü"});
    all.push_back({.language = IT,
                   .missingKeys = kUsualMissing,
                   .bindings = SwapAndQuicksave("Cambia vista delle unità aeree/terrestri - scorciatoia: ",
                                                "Salvataggio rapido - "),
                   .quotes = Head({"Asse", "Alleati", "Comintern", "Neutrale"}),
                   .characters = "Èàèéìòù’"});
    // Both wordings end right at their mark, with no space before the shortcut's name, while most
    // tables have one there. The zero-width space in characters is written as an escape because it
    // would be invisible in the source, where an editor could drop it unnoticed.
    all.push_back({.language = PT,
                   .missingKeys = kUsualMissing,
                   .bindings = SwapAndQuicksave("Trocar visualização de unidades aéreas/terrestres - atalho:",
                                                "Salvamento rapido -"),
                   .quotes = Head({"Eixo", "Aliados", "Comunistas", "Neutro"}),
                   .characters = "ÁÇÉÚàáâãçéêíóôõú‘’\u200B"});
    // Brazilian Portuguese is a language apart from Portuguese, with its own wordings and all
    // eleven common texts. Its swap wording ends at the colon and its quicksave wording has a
    // space after it; the two are kept apart as they stand, not brought into line.
    all.push_back({.language = BR,
                   .missingKeys = kUsualMissing,
                   .bindings = SwapAndQuicksave("Trocar visualização de unidades aéreas/terrestres - atalho:",
                                                "Salvamento rápido - atalho: "),
                   .quotes = Join(Head({"Democracia", "Nacional-Socialismo", "Fascismo", "Comunismo", "Nulo", "Nenhuma",
                                        "Ambas", "Eixo", "Aliados", "Comunistas", "Neutro"}),
                                  {{"txt-translator", "Tradutor:"}, {"drpdwn-IA", "IA"}, {"drpdwn-human", "Humano"}}),
                   .characters = "àáâãçéêíóôõúüÁÇÉÚ–‘’"});
    // Catalan lacks thirteen keys: the usual two and eleven more about scenario setup and
    // difficulty. The list is written out in full because kUsualMissing can't be extended in
    // place, so a change to the usual pair has to be repeated here. Once one of these texts is
    // translated, its key should leave the list.
    all.push_back(
        {.language = CA,
         .missingKeys = {kSkipTurn, kBannedFromChat, "txt-ironman mode", "txt-ironman description", "txt-iron man FOW",
                         "txt-realistic supplies", "txt-infinite ammo fuel", "txt-difficulty", "txt-no mods",
                         "txt-official scenario", "txt-weather on", "txt-scenario setup", "tggl-tile building"},
         .bindings =
             SwapAndQuicksave("Canviar la vista de unitats aèries/terrestres - drecera: ", "Salvaguarda ràpida - "),
         .quotes = Join(Head({"Democràcia", "Nacional Socialisme", "Feixisme", "Comunisme", "nul", "Cap", "Ambdues",
                              "Eix", "Aliats", "Comunistes", "Neutral"}),
                        {{"txt-translator", "Traductor: "}, {"drpdwn-IA", "IA"}, {"drpdwn-human", "Humà"}}),
         .characters = "ÀÈÉÍÚàáçèéíïòóúü·’"});
    all.push_back({.language = NL,
                   .missingKeys = kUsualMissing,
                   .bindings = SwapAndQuicksave("Wissel tussen lucht- en landeenhedenweergave - snelkoppeling: ",
                                                "Snel opslaan - "),
                   .quotes = Join(Head({"Democratie", "Nationaal Socialisme", "Fascisme", "Communisme", "Null", "Geen",
                                        "Beide", "Asmogendheden", "Geallieerden", "Communisten", "Neutraal"}),
                                  {{"txt-translator", "Vertaler: "}, {"drpdwn-IA", "AI"}, {"drpdwn-human", "Mens"}}),
                   .characters = "ëüéöèł"});
    // Swedish quotes the next and previous unit tooltips as whole texts, with no shortcut in them,
    // and so uses SwapAndQuicksave and not FourBindings. If its texts came to name a shortcut, the
    // two keys would have to move from the quotes to the bindings.
    all.push_back({.language = SE,
                   .missingKeys = kUsualMissing,
                   .bindings = SwapAndQuicksave("Växla mellan luft/landenhetsvy - genväg: ", "Snabbspara - "),
                   .quotes = Join(Head({"Demokrati", "Nationalsocialism", "Fascism", "Kommunism", "Null", "Ingen",
                                        "Båda", "Axelmakterna", "De Allierade", "Kommunister", "Neutral"}),
                                  {{"txt-translator", "Översättare: "},
                                   {"drpdwn-IA", "AI"},
                                   {"drpdwn-human", "Människa"},
                                   {kNextUnit, "Välj nästa enhet"},
                                   {kPreviousUnit, "Välj föregående enhet"}}),
                   .characters = "åäöÅÄÖé"});
    // Only the skip turn key is listed as missing, so the ban from chat notice counts as present
    // in Norwegian. Its text is not quoted, which leaves the wording itself open.
    all.push_back(
        {.language = NO,
         .missingKeys = {kSkipTurn},
         .bindings = FourBindings("Velg neste enhet - hurtigtast: ", "Velg forrige enhet - hurtigtast: ",
                                  "Bytt mellom luft-/landenhetsvisning - hurtigtast: ", "Hurtiglagre - snarvei: "),
         .quotes = Join(Head({"Demokrati", "Nasjonalsosialisme", "Fascisme", "Kommunisme", "Null", "Ingen", "Begge",
                              "Aksemaktene", "De Allierte", "Komintern", "Nøytral"}),
                        {{"txt-translator", "Oversetter: "}, {"drpdwn-IA", "AI"}, {"drpdwn-human", "Menneske"}}),
         .characters = "æøåØÅäöéü"});

    all.push_back(
        {.language = PL,
         .missingKeys = kUsualMissing,
         .bindings =
             SwapAndQuicksave("Zmień widok jednostek lądowych i lotniczych - skrót: ", "Szybkie zapisywanie - "),
         .quotes = Join(
             Head({"Demokracja", "Narodowy socjalizm", "Faszyzm", "Komunizm", "Null", "Brak", "Obie", "Oś",
                   "Sojusznicy", "Komuniści", "Neutralny"}),
             {{"txt-translator", "Tłumacz: "}, {"drpdwn-IA", "Sztuczna Inteligencja"}, {"drpdwn-human", "Człowiek"}}),
         .characters = "ąćęłńóśźżĄĘŁÓŚŻü„”"});

    // Operation Overlord.sav stands in ownKeys, as it does for Chinese, and its Czech text is
    // quoted too, so the key is both allowed for and pinned. The no-break space closes the
    // character list as an escape, since in the source it would look like an ordinary space.
    all.push_back({.language = CZ,
                   .missingKeys = kUsualMissing,
                   .ownKeys = {"Operation Overlord.sav"},
                   .bindings = SwapAndQuicksave("Přepnout zobrazení pozemních a leteckých jednotek - zkratka: ",
                                                "Rychlé uložení - "),
                   .quotes = Join(Head({"Demokracie", "Národní socialismus", "Fašismus", "Komunismus", "Nic", "Žádný",
                                        "Oba", "Osa", "Spojenci", "Komunisté", "Neutrální"}),
                                  {{"txt-translator", "Překladatel: "},
                                   {"drpdwn-IA", "AI"},
                                   {"drpdwn-human", "Člověk"},
                                   {kNextUnit, "Vybrat další jednotku"},
                                   {kPreviousUnit, "Vybrat předchozí jednotku"},
                                   {"Operation Overlord.sav", "Operace Overlord"}}),
                   .characters = "áéíóúýÍÚÝčďěňřšťžČŘŠŽůü„“\u00A0"});

    // Russian lists its Cyrillic letters singly and sets no script, unlike Greek or the three East
    // Asian tables. A Cyrillic letter of another language is thus not covered by this entry merely
    // for being Cyrillic, and a letter that a new text needs has to be added by hand.
    all.push_back(
        {.language = RU,
         .missingKeys = kUsualMissing,
         .bindings = SwapAndQuicksave("Переключить вид между наземными и воздушными юнитами - быстрый доступ: ",
                                      "Быстрое сохранение - "),
         .quotes = Join(Head({"Демократия", "Национал-социализм", "Фашизм", "Коммунизм", "Null", "Нет", "Обе", "Ось",
                              "Союзники", "Коммунисты", "Нейтральные"}),
                        {{"txt-translator", "Переводчик: "}, {"drpdwn-IA", "ИИ"}, {"drpdwn-human", "Человек"}}),
         .characters = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяё«»—"});

    // These three return a finished TableRules each, and all that is left to fill in is the faces,
    // which the loop at the end does for them as for the tables written in place.
    all.push_back(ChineseRules());
    all.push_back(JapaneseRules());
    all.push_back(KoreanRules());

    // Finnish quotes its next and previous unit tooltips with the full stop that closes them. Its
    // two ownEdges keys have no quote, so nothing in these rules fixes what those texts say.
    all.push_back(
        {.language = FI,
         .missingKeys = kUsualMissing,
         .bindings = SwapAndQuicksave("Vaihda ilma-/maayksikkönäkymän välillä - pikanäppäin: ", "Pikatallennus - "),
         .quotes = Join(Head({"Demokratia", "Kansallissosialismi", "Fasismi", "Kommunismi", "Nolla", "Ei mikään",
                              "Molemmat", "Akseli", "Liittoutuneet", "Kommunistit", "Neutraali"}),
                        {{"txt-translator", "Kääntäjä: "},
                         {"txt-unknown translator", "Kääntäjä: Tuntematon"},
                         {"txt-autosave", "Automaattinen tallennus"},
                         {"txt-autosave multiplayer", "Automaattinen tallennus - Moninpeli"},
                         {"txt-quicksave", "Pikatallennus"},
                         {kNextUnit, "Valitse seuraava yksikkö."},
                         {kPreviousUnit, "Valitse edellinen yksikkö."},
                         {"tooltip-settings button", "Asetukset - pikanäppäin: Escape"}}),
         .characters = "äöÄÖü",
         .ownEdges = {"relationship-joined faction", "info-upload file size"},
         .sameAsEnglish = 22});
    // The ban from chat notice is quoted here, so it can't stand among the missing keys; the usual
    // pair is replaced by the skip turn key and one that only Turkish lacks. Turkish is also the
    // one table to set percentBeforeNumber, because it writes %50 where English writes 50%. All
    // five keys in ownEdges are quoted as well.
    all.push_back(
        {.language = TR,
         .missingKeys = {kSkipTurn, "txt-left right only"},
         .bindings = FourBindings("Sonraki birimi seç - kısayol: ", "Önceki birimi seç - kısayol: ",
                                  "Hava / kara birimleri görünümünü değiştir - kısayol: ", "Hızlı Kaydet - kısayol: "),
         .quotes = Join(Head({"Demokrasi", "Nasyonal Sosyalizm", "Faşizm", "Komünizm", "Boş", "Hiçbiri", "Her ikisi",
                              "Mihver", "Müttefikler", "Komünistler", "Tarafsız"}),
                        {{"txt-translator", "Çevirmen: "},
                         {"txt-unknown translator", "Çevirmen: Bilinmiyor"},
                         {"tooltip-settings button", "Ayarlar - kısayol: Escape"},
                         {kBannedFromChat, "Yöneticiler tarafından sohbetten mesaj gönderme izniniz kaldırıldı."},
                         {"notif-was attacked", " saldırıya uğradı: "},
                         {"notif-received funds 2", " fon: "},
                         {"notif-country change", " şimdi şu ülkeyi oynuyor: "},
                         {"error-unit purchase limit reached", "Bu birim için limitinize ulaştınız."},
                         {"info-confirmation remove policy", "Devre dışı bırakmak istediğinizden emin misiniz: "}}),
         .characters = "çğıöşüÇİÖŞÜâî’",
         .ownEdges = {"notif-was attacked", "notif-received funds 2", "notif-country change",
                      "error-unit purchase limit reached", "info-confirmation remove policy"},
         .percentBeforeNumber = true,
         .sameAsEnglish = 21});
    // A good part of this table stays in English, and some quotes pin just that, such as Autosave
    // and Mods; its sameAsEnglish value is the highest one given. Null and None share one Greek
    // word, which is fine because quotes are told apart by key and not by text. The no-break space
    // in characters is the one that six of the Greek bindings carry before their parenthesis.
    all.push_back({.language = GR,
                   .missingKeys = kUsualMissing,
                   .bindings = GreekBindings(),
                   .quotes = Join(Head({"Δημοκρατία", "Εθνικός Σοσιαλισμός", "Φασισμός", "Κομμουνισμός", "Καμία",
                                        "Καμία", "Και οι δυο", "Άξονας", "Σύμμαχοι", "Κομμουνιστές", "Ουδέτεροι"}),
                                  {{"txt-translator", "Μεταφραστής: "},
                                   {"tooltip-settings button", "Ρυθμίσεις (Escape)"},
                                   {"txt-autosave", "Autosave"},
                                   {"txt-autosave multiplayer", "Autosave - Multiplayer"},
                                   {"btn-mods", "Mods"},
                                   {"txt-AI playing", "..."},
                                   {"Operation Weserubung.sav", "Operation Weserubung"},
                                   {"Campaign of the low countries.sav", "Campaign of the low countries"}}),
                   .characters = "\u0384«»“”’\u00A0",
                   .scripts = {QChar::Script_Greek},
                   .ownEdges = {"txt-AI playing", "info-confirmation remove policy", "txt-hq cost",
                                "txt-random damage modifier", "notif-reached destination", "txt-days per turn",
                                "tggl-research", "tggl-units production time", "info-upload file size"},
                   .sameAsEnglish = 123});
    // The faces depend on nothing but the language, so they are looked up in one place after all
    // tables are in, rather than repeated in each entry. A table pushed after this loop would be
    // left without faces. The loop variable is a reference; with a copy the faces would be lost at
    // the end of each turn.
    for (TableRules& rules : all)
        rules.faces = SceneTranslator::FacesOf(rules.language);
    return all;
}

} // namespace

// Gives out the one shared list, by reference, so that the pointers Find returns into it stay good
// until the program ends.
const std::vector<TableRules>& TableRulesOf::All()
{
    // Built on the first call and not at startup, which also puts off the call to FacesOf until
    // then. C++ makes the set-up of a local static wait for other threads, so two first calls at
    // once still build a single list. Being const, the vector never grows and its elements never
    // move.
    static const std::vector<TableRules> all = MakeRules();
    return all;
}

// Looks a language up by walking the list, which is short enough for that. The result is null for
// a language without a table here, so a caller must test it before use. It points into the shared
// list and must not be deleted.
const TableRules* TableRulesOf::Find(GameLanguages p_language)
{
    // Compares the language member of each entry and stops at the first match. A second entry for
    // the same language would thus never be found here, though it would still turn up for those
    // who go through All().
    const auto found = std::ranges::find(All(), p_language, &TableRules::language);
    // Comparing with the end of a fresh call to All() works only because that call returns the
    // same vector by reference; with a copy, the two iterators would belong to different
    // containers.
    return found == All().end() ? nullptr : &*found;
}

// Says which keys may hold a shortcut and which setting each belongs to, whatever the language. It
// returns bindings with key and property alone, so its entries must not be read as the rules of a
// real table.
const std::vector<TableRules::Binding>& TableRulesOf::BindableKeys()
{
    // The lambda is called on the spot and its result kept, so the Greek list is built and
    // stripped once, on the first call.
    static const std::vector<Binding> keys = [] {
        std::vector<Binding> greek = GreekBindings();
        // Assigning a new Binding made from two members clears the others: the undo entry keeps
        // tooltip-undo button and Undo, and loses its Greek wording and its closing parenthesis.
        // Without this step, Greek words would pass for something that holds in all languages.
        for (Binding& binding : greek)
            binding = {binding.key, binding.property};
        return greek;
    }();
    return keys;
}

// Lists the keys whose texts are pieces of a longer line, to be joined with a name, a number or
// another text. Each key that a table above names in its ownEdges is here too, so a key added
// there should be checked against this list.
const std::vector<const char*>& TableRulesOf::FragmentKeys()
{
    // The keys are held as pointers, so a lookup must compare the characters and not the
    // addresses. The order is close to alphabetical, capitals first, but not strictly so:
    // info-host left the game comes before info-going to war cost. A binary search would therefore
    // not be reliable on this list.
    static const std::vector<const char*> keys = {
        "Naval Convoy Route",
        "confirmation-redeploy unit",
        "error-RPC processing",
        "error-delete save",
        "error-event not properly set up",
        "error-mod file not loaded",
        "error-mod file not loaded from",
        "error-mod sound format",
        "error-next scenario missing",
        "error-not enough funds invite",
        "error-not enough funds redeploy",
        "error-pbem error",
        "error-player missing vp",
        "error-player no country",
        "error-player no faction",
        "error-player without country",
        "error-player without faction",
        "error-rename save",
        "error-request not enough funds",
        "error-request refused",
        "error-unit production date",
        "error-unit purchase limit reached",
        "eventaction-set fixed income",
        "history-bombed",
        "history-bombed airfield",
        "history-bombed bridge",
        "history-captured",
        "history-captured vp",
        "history-commissioned",
        "history-destroyed",
        "history-downgraded",
        "history-downgraded to",
        "history-got hero",
        "history-rank",
        "history-sank",
        "history-shot down",
        "history-surrendered",
        "history-updated",
        "history-upgraded",
        "history-upgraded to",
        "history-xp",
        "info-alliance proposition accepted",
        "info-alliance proposition rejected",
        "info-annex tile cost",
        "info-are you sure war",
        "info-chat mention",
        "info-cities count",
        "info-confirmation invite cost",
        "info-confirmation join alliance",
        "info-confirmation remove policy",
        "info-confirmation war",
        "info-diplomacy confirmation",
        "info-downloading map",
        "info-friend online",
        "info-future cost",
        "info-host left the game",
        "info-going to war cost",
        "info-going to war not enough funds 1",
        "info-going to war not enough funds 2",
        "info-joined the game",
        "info-left the game",
        "info-make peace cost",
        "info-no entrenchment start",
        "info-no supplies start",
        "info-request tile cost",
        "info-sending map to",
        "info-sent you money",
        "info-try send file again",
        "info-unit received hero",
        "info-unit's level",
        "info-upload file size",
        "info-you have a truce",
        "notif-bought from you",
        "notif-country change",
        "notif-detonated",
        "notif-lost vp",
        "notif-low health",
        "notif-new tech",
        "notif-no path found",
        "notif-out of supplies",
        "notif-player invited you in his alliance",
        "notif-reached destination",
        "notif-received funds 1",
        "notif-received funds 2",
        "notif-surrendered",
        "notif-transferred you",
        "notif-was attacked",
        "notif-was destroyed",
        "notif-was killed",
        "notif-was shot down",
        "notif-was sunk",
        "notif-you ambushed",
        "notif-your country changed",
        "relationship-capitulated",
        "relationship-joined faction",
        "relationship-made alliance",
        "relationship-made peace",
        "relationship-support 1",
        "relationship-support 2",
        "sldr-autosaves amount",
        "sldr-autosaves frequency",
        "tggl-fog of war",
        "tggl-manpower",
        "tggl-morale",
        "tggl-one more tile planes",
        "tggl-overrun",
        "tggl-partisans",
        "tggl-policies",
        "tggl-research",
        "tggl-units production time",
        "tggl-unlimited supplies",
        "tggl-upkeep",
        "tggl-zone of control",
        "tooltip-resupply rate",
        "txt-AI difficulty",
        "txt-AI playing",
        "txt-HQ points",
        "txt-UI volume setting",
        "txt-X secondary objectives",
        "txt-air forces",
        "txt-autosave",
        "txt-autosave multiplayer",
        "txt-available manpower",
        "txt-base income",
        "txt-bomb tiles",
        "txt-campaign core units tip",
        "txt-capitulation warning all",
        "txt-capitulation warning any",
        "txt-capture all major vps",
        "txt-capture all vps",
        "txt-capture tiles",
        "txt-choice campaign",
        "txt-commander rank overview",
        "txt-commander xp overview",
        "txt-coordinates",
        "txt-current income",
        "txt-days per turn",
        "txt-deal damage",
        "txt-defend tiles",
        "txt-destroy units",
        "txt-destroyed tiles",
        "txt-do either before turn",
        "txt-fielded manpower",
        "txt-final campaign scenario",
        "txt-fps",
        "txt-framerate",
        "txt-funds",
        "txt-game speed",
        "txt-ground forces",
        "txt-health",
        "txt-hq cost",
        "txt-income summary",
        "txt-lost 5 units or less",
        "txt-manpower no war penalty",
        "txt-map creation time",
        "txt-map size",
        "txt-max manpower",
        "txt-multiplayer version",
        "txt-music volume setting",
        "txt-naval forces",
        "txt-next human player playing",
        "txt-next rank progress",
        "txt-no units loss",
        "txt-no war income penalty",
        "txt-or",
        "txt-players in lobby",
        "txt-protect tiles",
        "txt-protect units",
        "txt-quicksave",
        "txt-random damage modifier",
        "txt-recieve little damage",
        "txt-research points",
        "txt-scenario completion",
        "txt-selected map",
        "txt-size huge",
        "txt-size large",
        "txt-size medium",
        "txt-size small",
        "txt-status code",
        "txt-tile annexed",
        "txt-tile transfer lost ownership",
        "txt-tile transfer received",
        "txt-time complete scenario",
        "txt-total tiles",
        "txt-translator",
        "txt-turn",
        "txt-turns",
        "txt-turns to research",
        "txt-units shown",
        "txt-units size",
        "txt-units upkeep",
        "txt-units volume setting",
        "txt-unknown translator",
        "txt-used from",
        "txt-warning scenario description",
        "txt-weather volume setting",
        "txt-winter damage modifier",
        "txt-won in hard",
        "txt-won in under 30 turns",
        "txt-xp",
        "txt-you captured",
        "txt-zoom speed",
    };
    return keys;
}
