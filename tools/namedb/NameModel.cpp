/*
 * Turns name lists into the text of a database resource. ReadList and Combine produce the names;
 * BuildDatabaseText folds them into sorted containers in one pass, then prints the contexts, the
 * starts as indexes into those contexts, and the names. The containers sort and drop duplicates,
 * so the text depends on which names are given and not on their order, and a stored copy can be
 * compared with a fresh one.
 */
#include "NameModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace NameModel {

namespace {

constexpr size_t ContextLetters = 4;
// Bits 0 to 25 stand for a to z, so the end of a name takes the next one. The mask needs 27 bits,
// which seven hex digits hold.
constexpr uint32_t EndBit = 1u << 26;

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

struct Context {
    bool end = false;
    uint32_t mask = 0;
};

}  // namespace

std::vector<std::string> ReadList(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A # cuts the line wherever it stands: "ash # tree" gives "ash" once Trim has taken the
        // space left before it.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

std::vector<std::string> Combine(const std::vector<std::string>& firsts, const std::vector<std::string>& seconds) {
    std::vector<std::string> names;
    for (const std::string& a : firsts)
        for (const std::string& b : seconds) names.push_back(a + b);
    return names;
}

std::string BuildDatabaseText(const std::vector<std::string>& rawNames, const std::string& heading, std::string& error) {
    error.clear();
    // Keyed by the four letters, which sort the same way as the database's big-endian keys.
    std::map<std::string, Context> contexts;
    std::set<std::string> starts;
    std::set<std::string> names;   // byte order, as the database sorts them
    for (const std::string& raw : rawNames) {
        std::string name;
        for (char c : raw) {
            const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
            if (lower < 'a' || lower > 'z') {
                error = "\"" + raw + "\" holds a character other than the letters a to z";
                return std::string();
            }
            name += lower;
        }
        if (name.empty()) continue;
        std::string stored = name;
        stored[0] = char(stored[0] - 'a' + 'A');
        names.insert(stored);
        if (name.size() < ContextLetters) continue;
        starts.insert(name.substr(0, ContextLetters));
        // The window slides one letter at a time: ashford gives ashf followed by o (bit 14,
        // 0x0004000), shfo by r, hfor by d, and ford with the end bit.
        for (size_t i = 0; i + ContextLetters <= name.size(); ++i) {
            Context& c = contexts[name.substr(i, ContextLetters)];
            if (i + ContextLetters == name.size()) {
                c.end = true;
                c.mask |= EndBit;
            } else {
                c.mask |= 1u << (name[i + ContextLetters] - 'a');
            }
        }
    }
    if (starts.empty()) {
        error = "no name of four letters or more to learn from";
        return std::string();
    }

    std::ostringstream out;
    out << "# " << heading << "\n# Written by tools/namedb from its lists; run it again rather than editing this file.\n";
    out << "NameDatabase {\n    contexts = [\n";
    std::map<std::string, size_t> index;
    for (const auto& [letters, c] : contexts) {
        // Since C++17 the right side is evaluated before the left inserts the key, so the first
        // context gets 0 and the numbers follow the printed order.
        index[letters] = index.size();
        char mask[16];
        std::snprintf(mask, sizeof mask, "0x%07X", static_cast<unsigned>(c.mask));
        out << "        { letters = \"" << letters << "\" end = " << (c.end ? "true" : "false") << " mask = " << mask
            << " }\n";
    }
    out << "    ]\n    starts = [";
    size_t column = 0;
    for (const std::string& s : starts) {
        // Each start was also entered as a context at i = 0, so this lookup finds its key and adds
        // none.
        out << (column % 16 == 0 ? "\n        " : " ") << index[s];
        ++column;
    }
    out << "\n    ]\n    names = [";
    column = 0;
    for (const std::string& n : names) {
        out << (column % 8 == 0 ? "\n        " : " ") << '"' << n << '"';
        ++column;
    }
    out << "\n    ]\n}\n";
    return out.str();
}

}  // namespace NameModel
