// globe-csv FILE: prints the content table the app builds from a CSV file, one JSON array per row (key
// first, every field a string) in table order. Log lines such as dropped duplicate keys go to standard
// error. A missing or unreadable file, or a folder, is one line on standard error and exit status 1
// (the app reads it as an empty table, but a person asking for this file wants to know).
#include "app/content/ReadFile.h"
#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace globe;
    if (argc != 2) {
        std::fprintf(stderr, "globe-csv: expects one FILE (usage: globe-csv FILE)\n");
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Debug);
    const std::string file = argv[1];
    auto bytes = PackagedFiles::ReadWholeFile(file);
    if (!bytes) {
        std::fprintf(stderr, "globe-csv: cannot read %s\n", file.c_str());
        return 1;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    app::ContentTable table = app::ReadFile::TableFromBytes(text, file);
    std::string out;
    for (const auto& row : table) {
        out += nlohmann::json(row).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
