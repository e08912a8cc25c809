// globe-content-check PACK [--cldr DIR [--date YYYY-MM-DD]]: checks a content pack as the app would use
// it, in a headless engine with every component class of the app registered. Lists, one line per problem:
//   template  every template under resources/ whose instance would have problems (unknown class or
//             field, bad value, missing object reference or resource), and JSON that looks like a
//             template but does not parse as one;
//   model     every mesh (.gltf, .glb) that does not load, every material whose texture is missing;
//   file      every packaged picture or built-in resource a table row or a quiz question names that is
//             missing, and every content id a catalogue entry names that the content table lacks;
//   columns   every table row with fewer columns (or, in a lesson, fewer "@"-separated page entries)
//             than the view that reads it needs, and catalogue keys the catalogue cannot place;
//   narration every item whose narration clip is missing;
//   facts     every country facts row whose language or currency list names one thing twice, that shows
//             a language code (or, in Chinese, any Latin letters) where a name belongs, or an area of 0;
//   history   with --cldr (a folder holding CLDR's cldr-core and cldr-numbers-full): every country facts
//             row that shows a currency out of use on the day (--date, default today), being replaced
//             by a newer one, or not yet in use, or a capital that another city has replaced;
//   lesson    every lesson page without its model template "<lesson id>_<page>", and every page model
//             whose CreateNameUI markers are not one per element row of the page (IndexClick 0 to n-1),
//             or that has a marker with no MeshCenterFlag on it or above it;
//   map       every region of the puzzle's maps that is missing, has no outline to be hit by (a
//             collision shape of fewer than three points or no area), or is drawn too small to drop a
//             piece on.
// Ends with a summary line. Exit status 0 when clean, 1 with problems, 2 on bad usage or a pack
// without resources/ and assets/.
#include "HistoricFacts.h"
#include "app/content/ReadFile.h"
#include "app/spellmap/UIDialogSpellMap.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace globe;

namespace {

// [SECTION] What each table's readers need

struct Lang {
    const char* code;   // folder and table code
    const char* shortCode;  // clip suffix
};
constexpr Lang kLangs[] = {{"CN", "cn"}, {"EN", "en"}};

// How a catalogue's keys place its entries.
enum class CatalogueKind { None, Thematic, Edition };

// A table, the columns its readers need, and what each row names. In the patterns {id} is the row's
// key, {L} and {l} the language of the table (or each language, for tables of both), {page} each page
// number of a lesson row. A picture pattern may list alternatives separated by "|": one must exist.
struct TableRule {
    const char* file;  // with {L} for a table per language
    size_t minColumns;
    const char* category;                    // narration folder "AudioClip_" + category + "_" + L; null: none
    std::vector<const char*> clips;          // clip names before "_" + l
    std::vector<const char*> pictures;       // packaged files under assets/
    std::vector<const char*> resources;      // built-in pictures (resource kind Texture)
    bool factsField = false;                 // column 1 holds the seven "@"-separated country facts
    std::vector<const char*> sounds = {};    // built-in clips with fixed names (no language suffix)
    int pagesColumn = -1;                    // the "@"-separated entries of this column are the row's pages
    std::vector<int> perPageColumns = {};    // columns that need an entry for every page
    std::vector<const char*> pageSounds = {};  // built-in clips of each page
    CatalogueKind catalogue = CatalogueKind::None;
    const char* contentTable = nullptr;      // the table whose keys a catalogue entry's column 2 names
};

const std::vector<TableRule>& Rules() {
    static const std::vector<TableRule> rules = {
        {"Text_Humanity_{L}.csv", 4, "Humanity", {"{id}", "{id}_des"},
         {"Texture_NationalFlag/{id}.jpg", "Texture_Country/{id}.png"}, {}},
        {"Text_Country_{L}.csv", 2, nullptr, {}, {}, {}, true},
        {"Text_Terrain_{L}.csv", 4, "Terrain", {"{id}", "{id}_des"}, {"Texture_Terrain/{id}.jpg"}, {}},
        {"Text_Universe_{L}.csv", 4, "Universe", {"{id}", "{id}_des"}, {"Texture_Universe/{id}.jpg"}, {}},
        {"Text_Constellation_{L}.csv", 2, "Constellation", {"{id}", "{id}_des"},
         {"Texture_Constellation/{id}_{l}.png"}, {}},
        {"Text_SolarTerm_{L}.csv", 7, "SolarTerm", {"{id}_name", "{id}_des", "{id}_cus"},
         {"Texture_SolarTerm/{id}_des.jpg", "Texture_SolarTerm_{L}/{id}_cus_{l}.jpg",
          "Texture_SolarTerm_{L}/{id}_date_{l}.png"},
         {}},
        {"Text_WorldSection_{L}.csv", 4, "WorldSection", {"{id}", "{id}_des"}, {"Texture_WorldSection/{id}.png"}, {}},
        {"Text_VR.csv", 3, "VR", {"{id}", "{id}_des"}, {"Texture_VR/{id}.jpg"}, {}},
        {"Text_University_{L}.csv", 4, "University", {"{id}", "{id}_des"}, {"Texture_University/{id}.jpg"}, {}},
        {"Text_Animal_{L}.csv", 4, "Animal", {"{id}", "{id}_des"}, {"Texture_Animal/{id}.jpg"}, {}},
        {"Text_Plant_{L}.csv", 4, "Plant", {"{id}", "{id}_des"}, {"Texture_Plant/{id}.jpg"}, {}},
        {"Text_Ocean_{L}.csv", 4, "Ocean", {"{id}", "{id}_des"}, {"Texture_Ocean/{id}.jpg"}, {}},
        {"Text_Building_{L}.csv", 4, "Building", {"{id}", "{id}_des"}, {"Texture_Building/{id}.jpg"}, {}},
        {"Text_Dinosaur_{L}.csv", 4, "Dinosaur", {"{id}", "{id}_des"}, {"Texture_Dinosaur/{id}.jpg"}, {}},
        {"Text_Weather.csv", 6, nullptr, {}, {}, {}},
        {"Text_SpellMapGraphicData.csv", 4, "SpellMap", {"{id}", "{id}_des"}, {}, {"SpellMap/{id}"}},
        {"Text_Language.csv", 3, nullptr, {}, {}, {}},
        {"Text_PSS_ClassData.csv", 7, nullptr, {}, {}, {}, false, {}, 3, {4, 5, 6},
         {"AudioClip_PrimarySchoolScience/{id}_{page}"}},
        {"Text_PSS_ClassElementData.csv", 4, nullptr, {}, {"Texture_PrimarySchoolScience/{id}.jpg"}, {}, false,
         {"AudioClip_PrimarySchoolScience/{id}"}},
        {"Data_SG_Content_CN.csv", 3, nullptr, {}, {"SGTexture/{id}.jpg|SGTexture/{id}.png|SGTexture/{id}.gif"}, {},
         false, {"SGDub/{id}"}},
        {"Data_SG_Catalogue_Main_CN.csv", 2, nullptr, {}, {}, {}, false, {}, -1, {}, {},
         CatalogueKind::Thematic, "Data_SG_Content_CN.csv"},
        {"Data_SG_Catalogue_Renjiao_CN.csv", 2, nullptr, {}, {}, {}, false, {}, -1, {}, {},
         CatalogueKind::Edition, "Data_SG_Content_CN.csv"},
        {"Data_SG_Catalogue_Lujiao_CN.csv", 2, nullptr, {}, {}, {}, false, {}, -1, {}, {},
         CatalogueKind::Edition, "Data_SG_Content_CN.csv"},
        {"Data_SG_Catalogue_Xiangjiao_CN.csv", 2, nullptr, {}, {}, {}, false, {}, -1, {}, {},
         CatalogueKind::Edition, "Data_SG_Content_CN.csv"},
        {"Data_SG_Catalogue_Zhongtu_CN.csv", 2, nullptr, {}, {}, {}, false, {}, -1, {}, {},
         CatalogueKind::Edition, "Data_SG_Content_CN.csv"},
    };
    return rules;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string Fill(const char* pattern, const std::string& id, const Lang& lang) {
    return Replace(Replace(Replace(pattern, "{id}", id), "{L}", lang.code), "{l}", lang.shortCode);
}

// Splits at every `separator`, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == separator) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// The items of a facts list: "、" and "和" part Chinese lists, ", " and " and " English ones.
std::vector<std::string> ListItems(std::string text, bool chinese) {
    const std::vector<std::string> seps = chinese ? std::vector<std::string>{"\u3001", "\u548c"} : std::vector<std::string>{", ", " and "};
    for (const auto& s : seps) text = Replace(text, s, "\n");
    std::vector<std::string> out;
    for (auto& item : Split(text, '\n'))
        if (!item.empty()) out.push_back(item);
    return out;
}

// What the country view shows of a facts field, with the no-break spaces as spaces.
std::vector<std::string> FactsShown(const std::string& field) {
    return Split(Replace(Replace(field, "#comma#", ","), "\u00a0", " "), '@');
}

bool IsLanguageCode(const std::string& item) {
    if (item.size() < 2 || item.size() > 3) return false;
    return std::all_of(item.begin(), item.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A chapter or section number as the catalogue reads it: decimal, 0 to 12.
bool IsCatalogueNumber(const std::string& text) {
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::stoi(text) <= 12;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// [SECTION] The checks

class Checker {
public:
    explicit Checker(fs::path pack) : assets(pack / "assets"), resources(pack / "resources") {}

    void Templates();
    void Models();
    void Tables();
    void Quiz();
    void Lessons();
    void Maps();
    void History(const check::HistoricFacts& history, const std::string& date);
    int Finish() const;

private:
    void Problem(const std::string& kind, const std::string& where, const std::string& what) {
        std::printf("%s: %s: %s\n", kind.c_str(), where.c_str(), what.c_str());
        ++problems;
    }
    void CheckTable(const TableRule& rule, const std::string& file, const Lang* lang);
    void CheckClip(const std::string& where, const char* category, const std::string& name, const Lang& lang);
    void CheckFacts(const std::string& where, const std::vector<std::string>& facts, bool chinese);
    void CheckSound(const std::string& where, const std::string& clip) {
        if (!Resources::Exists(clip, "AudioClip")) Problem("narration", where, "missing clip " + clip);
    }
    void CheckCatalogue(const TableRule& rule, const std::string& file, const app::ContentTable& table);
    void CheckLessonModel(const std::string& pageId, size_t elements);
    // Whether any of the "|"-separated alternatives exists.
    bool AnyPackagedFileExists(const std::string& alternatives) const {
        for (const auto& p : Split(alternatives, '|'))
            if (PackagedFileExists(p)) return true;
        return false;
    }
    bool PackagedFileExists(const std::string& name) const {
        fs::path p = ResolveInside(assets, name);
        return !p.empty() && fs::is_regular_file(p);
    }
    // Resource paths of the files under resources/ with one of `extensions`, sorted.
    std::vector<std::string> ResourcePaths(std::initializer_list<const char*> extensions) const;

    struct CountryRow {
        std::string where, id;
        bool chinese;
        std::vector<std::string> facts;
    };
    std::vector<CountryRow> countryRows;
    fs::path assets, resources;
    int problems = 0, templates = 0, meshes = 0, tables = 0, rows = 0;
};

std::vector<std::string> Checker::ResourcePaths(std::initializer_list<const char*> extensions) const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(resources)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        if (std::find_if(extensions.begin(), extensions.end(), [&](const char* x) { return ext == x; }) == extensions.end())
            continue;
        out.push_back(fs::relative(e.path(), resources).replace_extension().generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Data files share the .json extension with templates; a template's root is an object with at least
// one of the keys an object can have.
bool LooksLikeTemplate(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    for (const char* key : {"components", "children", "template", "rect", "transform"})
        if (j.contains(key)) return true;
    return j.contains("name") && j["name"].is_string() && j.size() <= 4;
}

void Checker::Templates() {
    for (const auto& path : ResourcePaths({".json"})) {
        auto text = ReadText(resources / (path + ".json"));
        auto j = globe::ParseJsonText(text ? *text : std::string());
        if (!LooksLikeTemplate(j)) continue;
        ++templates;
        std::string error;
        auto t = Template::Parse(*text, path, &error);
        if (!t) {
            Problem("template", path, "not a template: " + error);
            continue;
        }
        auto loaded = Resources::Load<Template>(path);
        // Problems name the template themselves.
        for (const auto& p : (loaded ? loaded : t)->Problems(path.starts_with("Scenes/")))
            Problem("template", p.starts_with(path + ":") ? p.substr(0, path.size()) : path,
                    p.starts_with(path + ": ") ? p.substr(path.size() + 2) : p);
    }
}

void Checker::Models() {
    for (const auto& path : ResourcePaths({".gltf", ".glb"})) {
        ++meshes;
        if (!Resources::Load<Mesh>(path)) Problem("model", path, "the mesh does not load");
    }
    for (const auto& path : ResourcePaths({".mat"})) {
        auto text = ReadText(resources / (path + ".mat"));
        auto j = globe::ParseJsonText(text ? *text : std::string());
        if (!j.is_object()) {
            Problem("model", path, "the material is not a JSON object");
            continue;
        }
        if (j.contains("mainTexture") && j["mainTexture"].is_string() &&
            !Resources::Exists(j["mainTexture"].get<std::string>(), "Texture"))
            Problem("model", path, "missing texture " + j["mainTexture"].get<std::string>());
    }
}

void Checker::CheckFacts(const std::string& where, const std::vector<std::string>& f, bool chinese) {
    static const char* const names[] = {"name", "other name", "capital", "area", "languages", "currency", "calling code"};
    for (int i : {4, 5}) {
        std::vector<std::string> items = ListItems(f[i], chinese);
        std::set<std::string> seen;
        for (const auto& item : items)
            if (!seen.insert(item).second) Problem("facts", where, std::string(names[i]) + " names " + item + " twice: " + f[i]);
    }
    // Field 1 is the other language's name; the others are in the table's own language.
    for (int i : {0, 2, 4, 5}) {
        const bool raw = chinese ? std::any_of(f[i].begin(), f[i].end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })
                                 : std::ranges::any_of(ListItems(f[i], false), IsLanguageCode);
        if (raw) Problem("facts", where, std::string(names[i]) + " shows a code: " + f[i]);
    }
    if (std::none_of(f[3].begin(), f[3].end(), [](char c) { return c >= '1' && c <= '9'; }))
        Problem("facts", where, "area of 0: " + f[3]);
}

void Checker::CheckClip(const std::string& where, const char* category, const std::string& name, const Lang& lang) {
    std::string clip = std::string("AudioClip_") + category + "_" + lang.code + "/" + name + "_" + lang.shortCode;
    if (!Resources::Exists(clip, "AudioClip")) Problem("narration", where, "missing clip " + clip);
}

void Checker::CheckTable(const TableRule& rule, const std::string& file, const Lang* lang) {
    auto text = ReadText(assets / file);
    if (!text) {
        Problem("file", file, "missing table");
        return;
    }
    ++tables;
    app::ContentTable table = app::ReadFile::TableFromBytes(*text, file);
    if (table.Empty()) Problem("columns", file, "no rows");
    for (const auto& row : table) {
        ++rows;
        const std::string& id = row[0];
        const std::string where = file + ": " + id;
        if (row.size() < rule.minColumns)
            Problem("columns", where, std::to_string(row.size()) + " columns, " + std::to_string(rule.minColumns) + " needed");
        if (rule.factsField && row.size() > 1 && std::count(row[1].begin(), row[1].end(), '@') < 6)
            Problem("columns", where, "fewer than seven facts separated by @");
        else if (rule.factsField && row.size() > 1 && lang) {
            const bool chinese = std::string(lang->code) == "CN";
            CheckFacts(where, FactsShown(row[1]), chinese);
            countryRows.push_back({where, id, chinese, FactsShown(row[1])});
        }
        // A table of one language names its own language's files; a table of both names both. A
        // picture shared by the languages is listed once.
        std::set<std::string> pictures, builtIn;
        for (const Lang& l : kLangs) {
            if (lang && &l != lang) continue;
            for (const char* p : rule.pictures) pictures.insert(Fill(p, id, l));
            for (const char* p : rule.resources) builtIn.insert(Fill(p, id, l));
            if (rule.category)
                for (const char* c : rule.clips) CheckClip(where, rule.category, Fill(c, id, l), l);
        }
        for (const auto& p : pictures)
            if (!AnyPackagedFileExists(p)) Problem("file", where, "missing picture " + Replace(p, "|", " or "));
        for (const char* c : rule.sounds) CheckSound(where, Fill(c, id, kLangs[0]));
        if (rule.pagesColumn >= 0 && row.size() > size_t(rule.pagesColumn)) {
            const size_t pages = Split(row[rule.pagesColumn], '@').size();
            for (int column : rule.perPageColumns) {
                if (row.size() <= size_t(column)) continue;
                const size_t entries = Split(row[column], '@').size();
                if (entries < pages)
                    Problem("columns", where,
                            "column " + std::to_string(column) + " has " + std::to_string(entries) + " entries for " +
                                std::to_string(pages) + " pages");
            }
            for (size_t page = 0; page < pages; ++page)
                for (const char* c : rule.pageSounds)
                    CheckSound(where, Replace(Fill(c, id, kLangs[0]), "{page}", std::to_string(page)));
        }
        for (const auto& p : builtIn)
            if (!Resources::Exists(p, "Texture")) Problem("file", where, "missing resource " + p);
    }
    if (rule.catalogue != CatalogueKind::None) CheckCatalogue(rule, file, table);
}

// Every entry that opens content names content ids the content table has; every key has a place: in an
// edition, book_chapter_section_title under its section, with chapter and section numbers 0 to 12; in
// the thematic catalogue, items below a heading.
void Checker::CheckCatalogue(const TableRule& rule, const std::string& file, const app::ContentTable& table) {
    auto contentText = ReadText(assets / rule.contentTable);
    app::ContentTable content = app::ReadFile::TableFromBytes(contentText ? *contentText : std::string(), rule.contentTable);
    std::set<std::string> contentIds, keys;
    for (const auto& row : content) contentIds.insert(row[0]);
    for (const auto& row : table) keys.insert(row[0]);
    // The sprite each book shows: "CatalogueLogo_" + the catalogue's name.
    const std::string name = file.substr(std::string("Data_SG_Catalogue_").size(),
                                         file.size() - std::string("Data_SG_Catalogue_").size() - std::string("_CN.csv").size());
    if (!Resources::Exists("CatalogueLogo_" + name, "Texture")) Problem("file", file, "missing resource CatalogueLogo_" + name);
    bool headingSeen = false;
    for (const auto& row : table) {
        const std::string& key = row[0];
        if (key == "id") continue;
        const std::string where = file + ": " + key;
        const auto parts = Split(key, '_');
        bool opens = false;
        if (rule.catalogue == CatalogueKind::Thematic) {
            if (parts.size() == 1) headingSeen = true;
            else if (!headingSeen) Problem("columns", where, "an item above the first heading");
            opens = parts.size() > 1;
        } else {
            if (parts.size() > 4) Problem("columns", where, "more than four parts in the key");
            for (size_t i = 1; i < std::min<size_t>(parts.size(), 3); ++i)
                if (!IsCatalogueNumber(parts[i])) Problem("columns", where, "chapter and section numbers are 0 to 12");
            for (size_t n = 1; n < parts.size(); ++n) {
                std::string parent = parts[0];
                for (size_t i = 1; i < n; ++i) parent += "_" + parts[i];
                if (!keys.contains(parent)) Problem("columns", where, "no entry " + parent + " above it");
            }
            bool hasTitles = false;
            if (parts.size() == 3)
                for (const auto& other : keys) hasTitles = hasTitles || (other.starts_with(key + "_") && Split(other, '_').size() == 4);
            opens = parts.size() == 4 || (parts.size() == 3 && !hasTitles);
        }
        if (!opens) continue;
        if (row.size() < 3 || row[2].empty() || row[2] == "empty") {
            Problem("columns", where, "an entry that opens a page names no content");
            continue;
        }
        for (const auto& id : Split(row[2], '&'))
            if (!contentIds.contains(id)) Problem("file", where, "no content page " + id + " in " + rule.contentTable);
    }
}

void Checker::Tables() {
    for (const auto& rule : Rules()) {
        std::string pattern = rule.file;
        if (pattern.find("{L}") == std::string::npos) {
            CheckTable(rule, pattern, nullptr);
            continue;
        }
        for (const Lang& l : kLangs) CheckTable(rule, Fill(rule.file, "", l), &l);
    }
}

// Each question of the quiz is read aloud: clip number n is question n, from 1.
void Checker::Quiz() {
    for (const Lang& l : kLangs) {
        std::string name = std::string("questionsandanswers_") + l.shortCode;
        auto text = ReadText(resources / (name + ".xml"));
        if (!text) {
            Problem("file", name, "missing quiz text");
            continue;
        }
        int count = 0;
        for (size_t at = text->find("<question "); at != std::string::npos; at = text->find("<question ", at + 1)) ++count;
        if (count == 0) Problem("file", name, "no questions");
        for (int n = 1; n <= count; ++n) CheckClip(name + ": question " + std::to_string(n), "QuestionsAnswers", std::to_string(n), l);
        // A question's picture is a packaged file.
        const std::string open = "<questionpicture>", close = "</questionpicture>";
        for (size_t at = text->find(open); at != std::string::npos; at = text->find(open, at + 1)) {
            const size_t from = at + open.size(), to = text->find(close, from);
            if (to == std::string::npos) break;
            const std::string picture = text->substr(from, to - from);
            if (!PackagedFileExists(picture)) Problem("file", name, "missing question picture " + picture);
        }
    }
}

// [SECTION] Lesson page models

// The markers of a template object and its descendants (and of the templates it nests): each
// IndexClick, and the markers that are not a MeshCenterFlag object or below one.
struct LessonMarkers {
    std::vector<int> indices;
    int withoutCentre = 0, badIndex = 0;
};

void CollectMarkers(const nlohmann::json& node, const fs::path& resources, bool belowCentre, int depth, LessonMarkers& out) {
    if (!node.is_object() || depth > 16) return;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
        auto text = ReadText(resources / (t->get<std::string>() + ".json"));
        auto nested = globe::ParseJsonText(text ? *text : std::string());
        CollectMarkers(nested, resources, belowCentre, depth + 1, out);
    }
    const auto components = node.find("components");
    const bool hasComponents = components != node.end() && components->is_array();
    if (hasComponents)
        for (const auto& c : *components)
            if (c.is_object() && c.value("type", std::string()) == "MeshCenterFlag") belowCentre = true;
    if (hasComponents)
        for (const auto& c : *components) {
            if (!c.is_object() || c.value("type", std::string()) != "CreateNameUI") continue;
            if (!belowCentre) ++out.withoutCentre;
            auto index = c.find("IndexClick");
            if (index == c.end() || !index->is_number_integer()) ++out.badIndex;
            else out.indices.push_back(index->get<int>());
        }
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const auto& k : *kids) CollectMarkers(k, resources, belowCentre, depth + 1, out);
}

void Checker::CheckLessonModel(const std::string& pageId, size_t elements) {
    auto text = ReadText(resources / (pageId + ".json"));
    if (!text) {
        Problem("lesson", pageId, "missing model template " + pageId);
        return;
    }
    auto doc = globe::ParseJsonText(*text);
    if (!doc.is_object()) {
        Problem("lesson", pageId, "the model template is not a JSON object");
        return;
    }
    LessonMarkers m;
    CollectMarkers(doc, resources, false, 0, m);
    if (m.badIndex) Problem("lesson", pageId, std::to_string(m.badIndex) + " CreateNameUI markers without a whole IndexClick");
    if (m.withoutCentre) Problem("lesson", pageId, std::to_string(m.withoutCentre) + " markers with no MeshCenterFlag on or above them");
    std::vector<int> count(elements, 0);
    std::vector<int> outside;
    for (int k : m.indices) {
        if (k >= 0 && size_t(k) < elements) ++count[size_t(k)];
        else outside.push_back(k);
    }
    for (size_t k = 0; k < elements; ++k)
        if (count[k] != 1)
            Problem("lesson", pageId, std::to_string(count[k]) + " markers for element " + pageId + "_" + std::to_string(k));
    for (int k : outside)
        Problem("lesson", pageId, "a marker with IndexClick " + std::to_string(k) + " for " + std::to_string(elements) + " elements");
}

// Each page of each lesson row has its model, with one marker per element row of that page; every
// element row belongs to a page of a lesson, and a page's element indices run 0, 1, ... without gaps.
void Checker::Lessons() {
    auto lessonText = ReadText(assets / "Text_PSS_ClassData.csv");
    if (!lessonText) return;  // reported with the tables
    auto elementText = ReadText(assets / "Text_PSS_ClassElementData.csv");
    const app::ContentTable lessons = app::ReadFile::TableFromBytes(*lessonText, "Text_PSS_ClassData.csv");
    const app::ContentTable elements =
        app::ReadFile::TableFromBytes(elementText ? *elementText : std::string(), "Text_PSS_ClassElementData.csv");
    std::map<std::string, std::set<size_t>> pageElements;  // page id -> element indices
    for (const auto& row : elements) {
        const std::string& id = row[0];
        const size_t cut = id.rfind('_');
        const std::string index = cut == std::string::npos ? std::string() : id.substr(cut + 1);
        const bool digits = std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (index.empty() || index.size() > 3 || !digits) {
            Problem("lesson", "Text_PSS_ClassElementData.csv: " + id, "the key is not a page id + _ + element index");
            continue;
        }
        pageElements[id.substr(0, cut)].insert(std::stoul(index));
    }
    std::set<std::string> pages;
    for (const auto& row : lessons) {
        if (row.size() < 4) continue;  // reported with the tables
        const size_t count = Split(row[3], '@').size();
        for (size_t page = 0; page < count; ++page) {
            const std::string pageId = row[0] + "_" + std::to_string(page);
            pages.insert(pageId);
            static const std::set<size_t> none;
            const auto found = pageElements.find(pageId);
            const auto& indices = found == pageElements.end() ? none : found->second;
            const size_t n = indices.empty() ? 0 : *indices.rbegin() + 1;
            if (indices.size() != n)
                Problem("lesson", "Text_PSS_ClassElementData.csv: " + pageId, "element indices with gaps (highest " + std::to_string(n - 1) + ")");
            CheckLessonModel(pageId, n);
        }
    }
    for (const auto& [pageId, indices] : pageElements)
        if (!pages.contains(pageId))
            Problem("lesson", "Text_PSS_ClassElementData.csv: " + pageId + "_" + std::to_string(*indices.begin()),
                    "no lesson page " + pageId + " in Text_PSS_ClassData.csv");
}

// [SECTION] Puzzle maps

// The area a collision path encloses (shoelace), in the template's units.
double PathArea(const nlohmann::json& path) {
    double twice = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto& a = path[i];
        const auto& b = path[(i + 1) % path.size()];
        if (!a.is_array() || !b.is_array() || a.size() < 2 || b.size() < 2) return 0;
        twice += a[0].get<double>() * b[1].get<double>() - b[0].get<double>() * a[1].get<double>();
    }
    return std::abs(twice) / 2;
}

// A region shorter than this on its longest side, in reference pixels as the map is shown, is too
// small for a child to drop a piece on; the pack draws such regions enlarged in an inset.
constexpr double kSmallestRegion = 32;

void Checker::Maps() {
    GameObject* holder = GameObject::Create("content-check-maps");
    const auto* game = holder->AddComponent<app::UIDialogSpellMap>();
    const std::pair<const char*, const std::vector<std::string>*> maps[] = {{"MapWorld", &game->WorldIDs},
                                                                            {"MapChina", &game->ChinaIDs}};
    for (const auto& [name, ids] : maps) {
        auto text = ReadText(resources / (std::string(name) + ".json"));
        auto doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
        if (!doc.is_object()) {
            Problem("map", name, "missing map template " + std::string(name));
            continue;
        }
        double scale = 1;
        if (auto s = doc.find("rect"); s != doc.end() && s->contains("scale") && (*s)["scale"].is_array())
            scale = (*s)["scale"][0].get<double>();
        std::map<std::string, const nlohmann::json*> regions;
        if (auto kids = doc.find("children"); kids != doc.end() && kids->is_array())
            for (const auto& k : *kids)
                if (k.is_object() && k.contains("name") && k["name"].is_string()) regions[k["name"]] = &k;
        for (const std::string& id : *ids) {
            const std::string where = std::string(name) + ": " + id;
            const auto found = regions.find(id);
            if (found == regions.end()) {
                Problem("map", where, "no region " + id);
                continue;
            }
            const nlohmann::json& region = *found->second;
            double area = 0;
            bool shape = false;
            for (const auto& c : region.value("components", nlohmann::json::array())) {
                if (!c.is_object() || c.value("type", std::string()) != "PolygonCollider2D") continue;
                shape = true;
                for (const auto& path : c.value("paths", nlohmann::json::array()))
                    if (path.is_array() && path.size() >= 3) area += PathArea(path);
            }
            if (!shape) Problem("map", where, "no collision shape");
            else if (area <= 0) Problem("map", where, "an empty outline: no collision path of three points or more encloses an area");
            const auto size = region.value("rect", nlohmann::json::object()).value("sizeDelta", nlohmann::json::array());
            const double longest = size.size() == 2 ? std::max(size[0].get<double>(), size[1].get<double>()) * scale : 0;
            if (longest < kSmallestRegion)
                Problem("map", where, "drawn " + std::to_string(static_cast<int>(longest)) + " px across, under " +
                                          std::to_string(static_cast<int>(kSmallestRegion)));
        }
    }
    GameObject::Destroy(holder);
}

// [SECTION] Facts of the past

// Each country row by its country's code, as the globe's flag anchors give it.
void Checker::History(const check::HistoricFacts& history, const std::string& date) {
    auto text = ReadText(resources / "Anchors/Humanity.json");
    auto anchors = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    std::map<std::string, std::string> isoOf;
    if (anchors.is_object() && anchors.contains("items") && anchors["items"].is_array())
        for (const auto& item : anchors["items"])
            if (item.is_object() && item.value("id", nlohmann::json()).is_string() && item.value("iso", nlohmann::json()).is_string())
                isoOf[item["id"]] = item["iso"];
    for (const CountryRow& row : countryRows) {
        const auto iso = isoOf.find(row.id);
        if (iso == isoOf.end()) {
            Problem("history", row.where, "no country code for it in Anchors/Humanity.json");
            continue;
        }
        for (const std::string& p : history.Problems(iso->second, row.chinese, row.facts[2], row.facts[5], date))
            Problem("history", row.where, p);
    }
}

int Checker::Finish() const {
    std::printf("globe-content-check: %d templates, %d meshes, %d tables with %d rows checked; %d problem%s\n", templates,
                meshes, tables, rows, problems, problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}


// Today in UTC, as the pack's build gives its facts.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
    return day;
}

bool IsDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: globe-content-check PACK [--cldr DIR [--date YYYY-MM-DD]]";
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<fs::path> cldr;
    std::string date = Today();
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--cldr") cldr = args[i + 1];
        else if (args[i] == "--date" && IsDay(args[i + 1])) date = args[i + 1];
        else args.clear();
    }
    if (args.empty() || args.size() % 2 == 0) {
        std::fprintf(stderr, "globe-content-check: expects one PACK folder (%s)\n", kUsage);
        return 2;
    }
    std::optional<check::HistoricFacts> history;
    if (cldr) {
        std::string error;
        history = check::HistoricFacts::Load(*cldr, &error);
        if (!history) {
            std::fprintf(stderr, "globe-content-check: %s\n", error.c_str());
            return 2;
        }
    }
    const fs::path pack = args[0];
    if (!fs::is_directory(pack / "resources") || !fs::is_directory(pack / "assets")) {
        std::fprintf(stderr, "globe-content-check: %s has no resources/ and assets/ folders\n", pack.c_str());
        return 2;
    }
    // The templates' problems are listed here; the engine's own log lines about them would repeat them.
    Log::SetConsoleLevel(LogLevel::Error);
    std::string dataPattern = (fs::temp_directory_path() / "globe-content-check-XXXXXX").string();
    if (!mkdtemp(dataPattern.data())) {
        std::fprintf(stderr, "globe-content-check: no temporary folder\n");
        return 2;
    }
    int status = 0;
    {
        EngineOptions options;
        options.contentDir = pack;
        options.dataDir = dataPattern;
        options.deterministicIo = true;
        Runtime runtime(options, std::make_unique<HeadlessBackend>());
        Checker checker(pack);
        checker.Templates();
        checker.Models();
        checker.Tables();
        if (history) checker.History(*history, date);
        checker.Quiz();
        checker.Lessons();
        checker.Maps();
        status = checker.Finish();
    }
    std::error_code ec;
    fs::remove_all(dataPattern, ec);
    return status;
}
