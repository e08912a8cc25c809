// bench-csv [MEGABYTES]: parses a generated content table (20 MB by default) with the app's parsing path
// and the same bytes with Python's csv module (decode, parse, keep the first row of each key), and
// reports both throughputs and their ratio. The dialects differ; the table is written so that both read
// the same rows.
#include "app/content/ReadFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

std::string GenerateTable(size_t bytes) {
    const char* words[] = {"globe", "river", "mountain", "ocean", "desert", "plain", "地球", "山脉", "海洋", "沙漠"};
    std::mt19937 rng(7);
    auto word = [&] { return words[rng() % std::size(words)]; };
    std::string text = "# id,name,description,region,size\n";
    text.reserve(bytes + 256);
    for (long row = 0; text.size() < bytes; ++row) {
        text += fmt::format("Item_{},{} {},\"{}, {} and {}\",", row, word(), word(), word(), word(), word());
        int sentences = 1 + static_cast<int>(rng() % 4);
        for (int s = 0; s < sentences; ++s) text += fmt::format("{} {} {} {}. ", word(), word(), word(), word());
        text += fmt::format(",{},{}\r\n", word(), rng() % 100000);
    }
    return text;
}

// `run` returns how long its timed part took.
template <class F>
double BestSeconds(int runs, F&& run) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) best = std::min(best, std::chrono::duration<double>(run()).count());
    return best;
}

constexpr const char* pythonScript = R"(import csv, io, sys, time
data = open(sys.argv[1], 'rb').read()
best = 1e9
table = None
for _ in range(3):
    previous = table
    start = time.perf_counter()
    table = {}
    for row in csv.reader(io.StringIO(data.decode('utf-8'), newline='')):
        if row and not row[0].startswith('#'):
            table.setdefault(row[0], row)
    best = min(best, time.perf_counter() - start)
print(best, len(table))
)";

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 20.0;
    const std::string text = GenerateTable(static_cast<size_t>(megabytes * 1024 * 1024));
    const double mb = static_cast<double>(text.size()) / (1024 * 1024);

    // Each run keeps its table until the next run has parsed, so freeing is not timed (nor in Python).
    globe::app::ContentTable table;
    double ours = BestSeconds(5, [&] {
        auto start = std::chrono::steady_clock::now();
        globe::app::ContentTable parsed = globe::app::ReadFile::TableFromBytes(text, "bench.csv");
        auto took = std::chrono::steady_clock::now() - start;
        std::swap(table, parsed);
        return took;
    });
    const size_t rows = table.Size();

    auto dir = std::filesystem::temp_directory_path();
    auto data = dir / fmt::format("bench-csv-{}.csv", static_cast<long>(getpid()));
    auto script = dir / fmt::format("bench-csv-{}.py", static_cast<long>(getpid()));
    std::ofstream(data, std::ios::binary) << text;
    std::ofstream(script) << pythonScript;
    double theirs = 0;
    size_t theirRows = 0;
    if (FILE* p = popen(fmt::format("python3 '{}' '{}'", script.string(), data.string()).c_str(), "r")) {
        if (std::fscanf(p, "%lf %zu", &theirs, &theirRows) != 2) theirs = 0;
        pclose(p);
    }
    std::filesystem::remove(data);
    std::filesystem::remove(script);

    fmt::print("table: {:.1f} MB, {} rows\n", mb, rows);
    fmt::print("globe TaskOpenFile parsing: {:8.1f} MB/s ({:.3f} s)\n", mb / ours, ours);
    if (theirs <= 0) {
        fmt::print("python3 csv module: not available\n");
        return 0;
    }
    fmt::print("python3 csv module:         {:8.1f} MB/s ({:.3f} s, {} rows)\n", mb / theirs, theirs, theirRows);
    fmt::print("ratio: {:.1f}x\n", theirs / ours);
    return rows == theirRows ? 0 : 1;
}
