/*
 * Three look-up tables answer with the script of a language, the script of a language in a region,
 * and the default region of a language in a script. Each is a function-local static, filled from
 * compact rows on its first use and only read afterwards. Compound keys are joined by "_" in the
 * tables and in the look-ups alike and are compared exactly, so callers must pass lower-case
 * parts.
 */
#include "baseutils/locale/LocaleRegistry.hpp"

#include <sstream>
#include <unordered_map>

namespace baseutils {

namespace {

using Table = std::unordered_map<std::string, std::string>;

// Each row: a value, then the space-separated keys that map to it.
Table build(std::initializer_list<std::pair<const char*, const char*>> rows, const char* keySuffix = "") {
    Table t;
    // Rows are turned round: "hans" with "zh_cn zh_sg" becomes the two entries zh_cn to hans and
    // zh_sg to hans.
    for (const auto& [value, keys] : rows) {
        std::istringstream in(keys);
        for (std::string k; in >> k;) {
            // emplace keeps an entry that is already there, so a key repeated in a later row would
            // not change the first value.
            t.emplace(k + keySuffix, value);
        }
    }
    return t;
}

// One script per language, whatever the region. zh, mn and ha have no entry here and need a region
// to get a script; pa has guru here, although pa_pk gives arab in the table by region.
const Table& scriptByLang() {
    static const Table t = build({
        {"latn",
         "af ay bs ca ch cs cy da de en eo es et eu fi fj fo fr frr fy ga gl gn gv hr ht hu id in is it kl "
         "la lb ln lt lv mg mh mo ms mt na nb nd nl nn no nr ny om pl pt qu rn ro rw sg sk sl sm so sq ss st "
         "sv sw tl tn to tr ts ve vi wo xh zu cpe dsb frs gsw hsb men nds niu nso son tem tkl tmh tpi tvl"},
        {"cyrl", "ab be bg kk mk ru uk"},
        {"arab", "ar fa ps ur"},
        {"deva", "hi mr ne kok mai"},
        {"hebr", "he iw yi"},
        {"ethi", "am ti"},
        {"beng", "as bn"},
        {"thaa", "dv"},
        {"tibt", "dz"},
        {"grek", "el"},
        {"gujr", "gu"},
        {"armn", "hy"},
        {"jpan", "ja"},
        {"geor", "ka"},
        {"khmr", "km"},
        {"knda", "kn"},
        {"kore", "ko"},
        {"laoo", "lo"},
        {"mlym", "ml"},
        {"mymr", "my"},
        {"orya", "or"},
        {"guru", "pa"},
        {"sinh", "si"},
        {"taml", "ta"},
        {"telu", "te"},
        {"thai", "th"},
        {"nkoo", "nqo"},
        {"blis", "zbl"},
    });
    return t;
}

// Keys "lang_region".
const Table& scriptByLangAndRegion() {
    // Only the listed pairs answer: zh_tw gives hant, but zh with a region that is not in these
    // rows gives "", not a script picked for zh in general.
    static const Table t = build({
        {"hans", "zh_cn zh_sg"},
        {"hant", "zh_tw zh_hk zh_mo"},
        {"mong", "mn_cn"},
        {"cyrl", "mn_sg"},
        {"arab", "pa_pk"},
        {"guru", "pa_in"},
        {"latn", "ha_gh ha_ne"},
    });
    return t;
}

// Keys "lang_script".
const Table& regionByLangAndScript() {
    // The rows are grouped by script because one language may be written in several: sr has an
    // entry under latn and another under cyrl. The lambda runs once, when the static is
    // initialised.
    static const Table t = [] {
        Table all;
        // Builds the keys from the script and each language of a row: script latn with the row
        // "us", "en" stores en_latn to us. It captures the table by reference, as every call has
        // to fill the one that is returned.
        auto add = [&all](const char* script,
                          std::initializer_list<std::pair<const char*, const char*>> rows) {
            for (const auto& [region, langs] : rows) {
                std::istringstream in(langs);
                for (std::string l; in >> l;) {
                    all.emplace(l + "_" + script, region);
                }
            }
        };
        // In each pair the region comes first and the languages follow, which matters where the
        // codes look alike: in "cz", "cs" the cs is a language, while in "cs", "sr" it is a
        // region.
        add("latn", {{"us", "en"},          {"cz", "cs"},         {"dk", "da"}, {"de", "de"},
                     {"es", "ca es eu gl"}, {"fi", "fi sms smn"}, {"fr", "fr"}, {"hu", "hu"},
                     {"is", "is"},          {"it", "it"},         {"nl", "nl"}, {"no", "nb nn se smj sma"},
                     {"pl", "pl"},          {"br", "pt"},         {"ro", "ro"}, {"hr", "hr"},
                     {"sk", "sk"},          {"al", "sq"},         {"se", "sv"}, {"tr", "tr"},
                     {"id", "id"},          {"si", "sl"},         {"ee", "et"}, {"lv", "lv"},
                     {"lt", "lt"},          {"vn", "vi"},         {"az", "az"}, {"za", "af tn xh zu nso"},
                     {"fo", "fo"},          {"my", "ms"},         {"ke", "sw"}, {"uz", "uz"},
                     {"cs", "sr"},          {"gb", "cy"},         {"nz", "mi"}, {"mt", "mt"},
                     {"bo", "quz"},         {"ba", "bs"}});
        add("cyrl", {{"bg", "bg"},
                     {"ru", "ru tt"},
                     {"ua", "uk"},
                     {"by", "be"},
                     {"mk", "mk"},
                     {"kz", "kk"},
                     {"kg", "ky"},
                     {"mn", "mn"},
                     {"az", "az"},
                     {"uz", "uz"},
                     {"cs", "sr"}});
        // For zh the script decides the region: zh_hans leads to cn and zh_hant to tw.
        add("hans", {{"cn", "zh"}});
        add("hant", {{"tw", "zh"}});
        add("grek", {{"gr", "el"}});
        add("hebr", {{"il", "he"}});
        add("jpan", {{"jp", "ja"}});
        add("kore", {{"kr", "ko"}});
        add("thai", {{"th", "th"}});
        add("armn", {{"am", "hy"}});
        add("geor", {{"ge", "ka"}});
        add("thaa", {{"mv", "dv"}});
        add("syrc", {{"sy", "syr"}});
        // The tables do not cover the same languages: ar has the script arab by language, but no
        // default region here, so ar_arab gives "".
        add("arab", {{"pk", "ur"}, {"ir", "fa"}});
        add("deva", {{"in", "hi mr sa kok"}});
        add("guru", {{"in", "pa"}});
        add("gujr", {{"in", "gu"}});
        add("taml", {{"in", "ta"}});
        add("telu", {{"in", "te"}});
        add("knda", {{"in", "kn"}});
        return all;
    }();
    return t;
}

std::string lookup(const Table& t, const std::string& key) {
    // find rather than operator[], which would insert on a miss and cannot be used on a const
    // table. No row holds an empty value, so "" can only mean that the key is absent.
    auto it = t.find(key);
    return it == t.end() ? std::string() : it->second;
}

} // namespace

std::string LocaleRegistry::getScriptByLang(const std::string& lang) {
    return lookup(scriptByLang(), lang);
}

std::string LocaleRegistry::getScriptByLangAndRegion(const std::string& lang, const std::string& region) {
    // Language first, then region, as the table spells its keys. An empty region makes the key
    // "zh_", which no row holds, so the answer is "".
    return lookup(scriptByLangAndRegion(), lang + "_" + region);
}

std::string LocaleRegistry::getDefaultRegionForLangAndScript(const std::string& lang,
                                                             const std::string& script) {
    return lookup(regionByLangAndScript(), lang + "_" + script);
}

} // namespace baseutils
