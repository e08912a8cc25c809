#pragma once
// Facts of the past shown as today's: a currency whose time has ended, that a newer currency of the
// same country is replacing, or whose time has not begun; and a capital that another city replaced.
// Currencies and their dates come from CLDR's currency data (the territory's currencies with the days
// they came and went, and their names in English and Chinese); moved capitals from a reviewed table.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace globe::check {

struct CurrencySpell {
    std::string code;
    std::string from, to;  // YYYY-MM-DD, "" when open
};

struct MovedCapital {
    const char* iso;
    const char* oldEn;
    const char* oldZh;
    const char* newEn;
    const char* newZh;
    const char* since;  // YYYY-MM-DD
};

// Capitals that another city replaced, with the day of the act or of the move as the country gives it
// (the first of the month where only the month is known). Only changes that hold today are listed: a
// capital kept in law beside a seat of government elsewhere (Sucre, Porto-Novo, Sri Jayawardenepura
// Kotte) is not a move.
const std::vector<MovedCapital>& MovedCapitals();

class HistoricFacts {
public:
    // Reads CLDR under `cldr` (a folder holding cldr-core and cldr-numbers-full); on failure says why.
    static std::optional<HistoricFacts> Load(const std::filesystem::path& cldr, std::string* error);

    // What is wrong, as of `date` (YYYY-MM-DD), with a row of country `iso` that shows `capital` and
    // the currencies `currencies` (the facts field as shown); one line per fault.
    std::vector<std::string> Problems(const std::string& iso, bool chinese, const std::string& capital,
                                      const std::string& currencies, const std::string& date) const;

private:
    std::map<std::string, std::vector<CurrencySpell>> spells;  // by territory
    std::map<std::string, std::string> namesEn, namesZh;       // by currency code
};

}  // namespace globe::check
