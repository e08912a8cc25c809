#include "HistoricFacts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace globe::check {
namespace {

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A name as a child may meet it: ASCII letters in lower case, without a trailing note in brackets
// ("Zimbabwean Dollar (2009–2024)", "津巴布韦元 (2009)") and without surrounding spaces.
std::string Plain(std::string text) {
    for (const char* open : {" (", "(", "\xEF\xBC\x88"})  // and the full-width bracket
        if (auto at = text.find(open); at != std::string::npos && at > 0) text.erase(at);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return Lower(text);
}

// The currencies of a facts field: "、" parts a Chinese list, ", " an English one (an English name
// may hold "and", as the Trinidad and Tobago Dollar does).
std::vector<std::string> Items(const std::string& field, bool chinese) {
    const std::string sep = chinese ? "\xE3\x80\x81" : ", ";
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = field.find(sep); at != std::string::npos; at = field.find(sep, start)) {
        out.push_back(field.substr(start, at - start));
        start = at + sep.size();
    }
    out.push_back(field.substr(start));
    return out;
}

}  // namespace

const std::vector<MovedCapital>& MovedCapitals() {
    static const std::vector<MovedCapital> moved = {
        {"AU", "Melbourne", "墨尔本", "Canberra", "堪培拉", "1927-05-09"},
        {"BI", "Bujumbura", "布琼布拉", "Gitega", "基特加", "2019-01-16"},
        {"BR", "Rio de Janeiro", "里约热内卢", "Brasília", "巴西利亚", "1960-04-21"},
        {"BZ", "Belize City", "伯利兹城", "Belmopan", "贝尔莫潘", "1970-08-01"},
        {"CI", "Abidjan", "阿比让", "Yamoussoukro", "亚穆苏克罗", "1983-03-21"},
        {"DE", "Bonn", "波恩", "Berlin", "柏林", "1990-10-03"},
        {"FM", "Kolonia", "科洛尼亚", "Palikir", "帕利基尔", "1989-11-01"},
        {"JP", "Kyoto", "京都", "Tokyo", "东京", "1869-05-09"},
        {"KZ", "Almaty", "阿拉木图", "Astana", "阿斯塔纳", "1997-12-10"},
        {"KZ", "Nur-Sultan", "努尔苏丹", "Astana", "阿斯塔纳", "2022-09-17"},
        {"MM", "Yangon", "仰光", "Naypyidaw", "内比都", "2006-03-27"},
        {"MM", "Rangoon", "", "Naypyidaw", "内比都", "2006-03-27"},  // Yangon's old English name
        {"MW", "Zomba", "松巴", "Lilongwe", "利隆圭", "1975-01-01"},
        {"NG", "Lagos", "拉各斯", "Abuja", "阿布贾", "1991-12-12"},
        {"PH", "Quezon City", "奎松城", "Manila", "马尼拉", "1976-06-24"},
        {"PK", "Karachi", "卡拉奇", "Islamabad", "伊斯兰堡", "1967-08-14"},
        {"PW", "Koror", "科罗尔", "Ngerulmud", "恩吉鲁穆德", "2006-10-07"},
        {"TR", "Istanbul", "伊斯坦布尔", "Ankara", "安卡拉", "1923-10-13"},
        {"TZ", "Dar es Salaam", "达累斯萨拉姆", "Dodoma", "多多马", "1996-02-01"},
    };
    return moved;
}

std::optional<HistoricFacts> HistoricFacts::Load(const std::filesystem::path& cldr, std::string* error) {
    const auto data = ReadJson(cldr / "cldr-core/supplemental/currencyData.json");
    const auto en = ReadJson(cldr / "cldr-numbers-full/main/en/currencies.json");
    const auto zh = ReadJson(cldr / "cldr-numbers-full/main/zh/currencies.json");
    if (!data || !en || !zh) {
        if (error) *error = "no CLDR currency data and names under " + cldr.string();
        return std::nullopt;
    }
    HistoricFacts facts;
    const auto regions =
        data->value("/supplemental/currencyData/region"_json_pointer, nlohmann::json::object());
    for (const auto& [territory, list] : regions.items()) {
        if (!list.is_array()) continue;
        for (const auto& entry : list) {
            if (!entry.is_object()) continue;
            for (const auto& [code, when] : entry.items()) {
                if (!when.is_object() || when.value("_tender", std::string()) == "false") continue;
                facts.spells[territory].push_back(
                    {code, when.value("_from", std::string()), when.value("_to", std::string())});
            }
        }
    }
    const auto names = [](const nlohmann::json& doc, const char* locale,
                          std::map<std::string, std::string>& out) {
        const auto all =
            doc.value(nlohmann::json::json_pointer(std::string("/main/") + locale + "/numbers/currencies"),
                      nlohmann::json::object());
        for (const auto& [code, c] : all.items())
            if (c.is_object() && c.contains("displayName") && c["displayName"].is_string())
                out[code] = c["displayName"];
    };
    names(*en, "en", facts.namesEn);
    names(*zh, "zh", facts.namesZh);
    if (facts.spells.empty() || facts.namesEn.empty() || facts.namesZh.empty()) {
        if (error) *error = "the CLDR files under " + cldr.string() + " hold no currencies";
        return std::nullopt;
    }
    return facts;
}

std::vector<std::string> HistoricFacts::Problems(const std::string& iso, bool chinese,
                                                 const std::string& capital, const std::string& currencies,
                                                 const std::string& date) const {
    std::vector<std::string> out;
    for (const MovedCapital& m : MovedCapitals())
        if (const std::string old = chinese ? m.oldZh : m.oldEn;
            iso == m.iso && date >= m.since && !old.empty() && Lower(capital) == Lower(old))
            out.push_back("capital " + capital + " was replaced by " + (chinese ? m.newZh : m.newEn) +
                          " on " + m.since);

    const auto found = spells.find(iso);
    if (found == spells.end()) return out;
    const auto& names = chinese ? namesZh : namesEn;
    const auto nameOf = [&names](const std::string& code) {
        const auto n = names.find(code);
        return n == names.end() ? code : n->second;
    };
    // In use on the day: begun, and not ended.
    std::set<std::string> inUse, inUseNames;
    for (const CurrencySpell& s : found->second)
        if (s.from <= date && (s.to.empty() || s.to > date)) {
            inUse.insert(s.code);
            inUseNames.insert(Plain(nameOf(s.code)));
        }
    // Why each currency of the territory is not today's, for those that are not.
    std::vector<std::pair<const CurrencySpell*, std::string>> past;
    for (const CurrencySpell& s : found->second) {
        std::string why;
        if (!s.to.empty() && s.to <= date) {
            why = "went out of use on " + s.to;
        } else if (s.from > date) {
            why = "is not in use until " + s.from;
        } else if (!s.to.empty()) {
            // A newer currency has come and this one is on its way out (Bulgaria's lev in January 2026).
            for (const CurrencySpell& t : found->second)
                if (t.code != s.code && t.from > s.from && t.from <= date)
                    why = "is being replaced by " + nameOf(t.code) + " since " + t.from;
        }
        // A spell that is over while the same currency is in use again is no fault (Palestine's
        // Jordanian dinar, used before 1967 and since 1996).
        const bool spellOfToday = s.from <= date && (s.to.empty() || s.to > date);
        if (!why.empty() && (spellOfToday || !inUse.contains(s.code))) past.emplace_back(&s, why);
    }
    // Each currency shown, by its code or its full name first, else by its name without the note of
    // years, unless a currency in use has that name (Venezuela's bolivar of 2008-2018 and today's are
    // both 委内瑞拉玻利瓦尔).
    for (const std::string& item : Items(currencies, chinese)) {
        const auto exact = [&](const CurrencySpell& s) {
            return Lower(item) == Lower(s.code) || Lower(item) == Lower(nameOf(s.code));
        };
        const auto loose = [&](const CurrencySpell& s) {
            return Plain(item) == Plain(nameOf(s.code)) && !inUseNames.contains(Plain(item));
        };
        auto hit = std::find_if(past.begin(), past.end(), [&](const auto& p) { return exact(*p.first); });
        if (hit == past.end())
            hit = std::find_if(past.begin(), past.end(), [&](const auto& p) { return loose(*p.first); });
        if (hit != past.end())
            out.push_back("currency " + item + " (" + hit->first->code + ") " + hit->second);
    }
    return out;
}

}  // namespace globe::check
