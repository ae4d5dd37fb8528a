// SPDX-License-Identifier: Apache-2.0
// Rewording CLI11's parse errors.
#include "host/tool/UsageErrors.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

namespace svx::host {

namespace {

// Rewrites a CLI11 parse error as lines for the user: what went wrong, with a likely spelling
// where one is close, then a pointer to the help. The kind of error picks the wording, and details
// are cut out of CLI11's own message text, so the code depends on how that text is laid out.
// Suggestions rest on an edit distance between the mistyped word and the known commands or the
// command's long options.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    // After pass i, row[j] is the number of insertions, deletions and substitutions that turn the
    // first i characters of a into the first j of b. One row is enough because diagonal keeps the
    // previous pass's row[j - 1], which has already been overwritten.
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// Long names only, with their dashes put back so that they compare equal to what the user types;
// an option with just a short name adds nothing.
std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    return names;
}

// After "...expected: ", the arguments CLI11 could not place.
std::vector<std::string> extras(const std::string& message) {
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? std::vector<std::string>{}
                                      : words(message.substr(colon + 2));
}

} // namespace

// Returns the candidate nearest to word, or an empty string when none is near enough. On a tie the
// earlier candidate wins, since a later one must be strictly closer.
std::string closestName(const std::string& word, const std::vector<std::string>& candidates) {
    // Close enough to be a slip of the fingers: at most half the letters off, dashes aside.
    const auto bare = [](const std::string& name) {
        const std::size_t letters = name.find_first_not_of('-');
        return letters == std::string::npos ? std::string() : name.substr(letters);
    };
    std::string best;
    // One more than the largest distance accepted. "encdoe" has 6 letters, giving 7 / 2 + 1 = 4:
    // "encode" at distance 2 is taken, "info" at 4 is not. A word of dashes alone gives 1, which
    // no named candidate can beat.
    std::size_t bestDistance = (bare(word).size() + 1) / 2 + 1;
    for (const std::string& candidate : candidates) {
        // A name cut short ("--out" for "--output") is as likely as a slip.
        const bool prefix = bare(word).size() >= 2 && bare(candidate).starts_with(bare(word));
        const std::size_t distance = prefix ? 1 : editDistance(bare(word), bare(candidate));
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Each result has two entries, the problem and then the help line. The branches test the error's
// dynamic type, and whatever none of them handles ends with CLI11's own text.
std::vector<std::string> describeUsageError(const CLI::ParseError& error, const CLI::App& app,
                                            const std::vector<std::string>& arguments) {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    const CLI::App* command = parsed.empty() ? nullptr : parsed.front();
    const std::string name = command ? command->get_name() : "";
    const std::string help =
        "see 'svxhost" + (name.empty() ? std::string() : " " + name) + " --help'";
    const std::vector<std::string> commands = {"info", "encode", "batch"};
    const std::string what = error.what();

    if (!command) {
        // Without a subcommand, the first argument that does not start with a dash is taken as the
        // attempted command. Calling rfind with position 0 looks only at the start of the string.
        const auto first = std::find_if(arguments.begin(), arguments.end(),
                                        [](const std::string& a) { return a.rfind('-', 0) != 0; });
        if (first == arguments.end()) {
            return {"name a command: info, encode or batch", help};
        }
        const std::string close = closestName(*first, commands);
        return {"unknown command '" + *first + "'" +
                    (close.empty() ? "; the commands are info, encode and batch"
                                   : "; did you mean '" + close + "'?"),
                help};
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::vector<std::string> unplaced = extras(what);
        // A lone "-" counts as an ordinary argument, not as an option.
        const auto option = [](const std::string& a) { return a.size() > 1 && a[0] == '-'; };
        const auto dashed = std::find_if(unplaced.begin(), unplaced.end(), option);
        // An unplaced option is reported ahead of plain arguments that precede it, as those may
        // only be left over because of it. If the message held no list, its whole text stands in.
        const std::string first = dashed != unplaced.end() ? *dashed
                                  : unplaced.empty()       ? what
                                                           : unplaced.front();
        if (option(first)) {
            const std::string close = closestName(first, optionNames(*command));
            return {"unknown option '" + first + "' for " + name +
                        (close.empty() ? "" : "; did you mean '" + close + "'?"),
                    help};
        }
        return {"unexpected argument '" + first + "'" +
                    (name == "encode" ? ": give the message as one argument (quoted if it has "
                                        "spaces; after -- if it starts with -)"
                                      : ""),
                help};
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // The option's name is what precedes the first colon: "--output: At Most 1 required but
        // received 2" yields "--output".
        const std::string option = what.substr(0, what.find(':'));
        if (what.find(": At Most ") != std::string::npos) {
            return {option + " given more than once; give it once", help};
        }
        return {option + " needs a value", help};
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        // CLI11 checks for required options before it reports unknown ones: a misspelt
        // "--out=a.png" would otherwise read as a missing --output.
        const std::vector<std::string> known = optionNames(*command);
        for (const std::string& argument : arguments) {
            // Everything after "--" is positional, so a message that looks like an option is not
            // mistaken for a misspelt one.
            if (argument == "--") {
                break;
            }
            // Cuts off an attached value before the lookup: "--ouput=a.png" is compared as
            // "--ouput". If every option is known, control falls through to the end and the
            // missing option is reported in CLI11's words.
            const std::string option = argument.substr(0, argument.find('='));
            if (option.size() > 2 && option.starts_with("--") &&
                std::find(known.begin(), known.end(), option) == known.end()) {
                const std::string close = closestName(option, known);
                return {"unknown option '" + option + "' for " + name +
                            (close.empty() ? "" : "; did you mean '" + close + "'?"),
                        help};
            }
        }
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        return {"a value is not a number of the kind its option takes (" + what + ")", help};
    }
    return {what, help};
}

} // namespace svx::host
