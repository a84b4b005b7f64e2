#pragma once
// Turns a plain list of names into the text of a name database: the four-letter contexts with
// the letters that may follow each, the contexts a name may start with, and the source names
// (which generated names must not repeat). Plain C++ with no engine parts, so the tool builds
// on its own and the same code checks the databases under data/.
#include <string>
#include <vector>

namespace NameModel {

// Names of a list file: one a line; '#' starts a comment; blank lines are skipped.
std::vector<std::string> ReadList(const std::string& text);

// Every first joined to every second ("ash" + "ford" -> "ashford"), in list order.
std::vector<std::string> Combine(const std::vector<std::string>& firsts, const std::vector<std::string>& seconds);

// The database text for these names. Names are taken in lower case; a name holding anything
// but the letters a to z is refused (error names it and the text is empty). Names shorter than
// four letters teach the model nothing but are still kept as source names.
std::string BuildDatabaseText(const std::vector<std::string>& names, const std::string& heading, std::string& error);

}  // namespace NameModel
