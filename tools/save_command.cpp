// ulvo-tool save dump FILE and ulvo-tool save write JSON_FILE OUT_FILE: save files as JSON and back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/profile_check.h"
#include "persistence/profile_json.h"
#include "persistence/roster_json.h"
#include "persistence/roster_passphrase.h"
#include "platform/store/atomic_file.h"
#include "tool_command.h"

namespace ulvo::tool {
namespace {

// Save files and their JSON are a few kilobytes; this bounds what a wrong argument can cost.
constexpr std::uintmax_t MAX_INPUT_BYTES = 64u * 1024 * 1024;

std::string ReadWholeFile(const std::string& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        throw ToolError("cannot read " + file + ": no such file");
    if (!std::filesystem::is_regular_file(status)) throw ToolError("cannot read " + file + ": not a regular file");
    if (std::filesystem::file_size(file, ec) > MAX_INPUT_BYTES) throw ToolError(file + " is too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ToolError("cannot read " + file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints the profile in a save file as it stands: the 20 members by name, null records as null and
// empty string records as "" (bytes that are not UTF-8 as U+FFFD), then the rosters its codes hold
// ("heroes", "barracks", "artifacts"). Every problem the game would find when it loads the save
// (a field it resets, a roster entry it skips, a code that does not decode with the passphrase)
// is named on standard error, and then the exit code is EXIT_PROBLEMS_FOUND.
void Dump(const std::string& file, const std::string& passphrase, ToolContext& context) {
    const NrbfReadResult result = NrbfReader::Read(ReadWholeFile(file));
    if (!result) throw ToolError(file + ": " + result.error);
    nlohmann::ordered_json json = ProfileJson::ToJson(*result.profile, result.info.emptyStrings);
    std::vector<std::string> problems;
    for (const ProfileCheck::FieldProblem& problem : ProfileCheck::Problems(*result.profile))
        problems.push_back(problem.problem + "; the game starts " + problem.field + " afresh");
    RosterJson::AddDecodedRosters(*result.profile, passphrase, json, problems);
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    for (const std::string& problem : problems) std::cerr << "ulvo-tool: " << file << ": " << problem << "\n";
    if (!problems.empty()) context.exitCode = EXIT_PROBLEMS_FOUND;
}

// Writes a save file from a JSON profile; members it leaves out keep the fresh-profile defaults.
// The profile must pass the checks the game makes when it loads a save.
// Plain "heroes", "barracks" and "artifacts" lists are encoded into their codes.
void Write(const std::string& jsonFile, const std::string& outFile, const std::string& passphrase) {
    std::string error;
    std::optional<nlohmann::json> json = ProfileJson::Parse(ReadWholeFile(jsonFile), error);
    if (!json) throw ToolError(jsonFile + ": " + error);
    const nlohmann::json rosters = RosterJson::TakePlainRosters(*json);
    NrbfWriteOptions options;
    std::optional<PlayerProfile> profile = ProfileJson::FromJson(*json, error, &options.emptyStrings);
    if (!profile) throw ToolError(jsonFile + ": " + error);
    if (!RosterJson::EncodePlainRosters(rosters, passphrase, *profile, error)) throw ToolError(jsonFile + ": " + error);
    if (const std::string problem = ProfileCheck::Problem(*profile); !problem.empty()) {
        throw ToolError(jsonFile + ": " + problem + "; the game would refuse this save");
    }
    if (!WriteFileAtomically(outFile, NrbfWriter::Write(*profile, options), &error)) throw ToolError(error);
}

void AddSaveCommand(CLI::App& app, ToolContext& context) {
    CLI::App* save = app.add_subcommand("save", "Inspect and convert save files");
    save->require_subcommand(1);

    auto passphrase = std::make_shared<std::string>(DEFAULT_ROSTER_PASSPHRASE);
    CLI::App* dump = save->add_subcommand("dump", "Print a save file's profile as JSON, with its decoded rosters");
    auto dumpFile = std::make_shared<std::string>();
    dump->add_option("FILE", *dumpFile, "the save file")->required();
    dump->add_option("--passphrase", *passphrase, "the roster passphrase (default: the shipped one)");
    dump->callback([dumpFile, passphrase, &context] { Dump(*dumpFile, *passphrase, context); });

    CLI::App* write = save->add_subcommand("write", "Write a save file from a JSON profile");
    auto jsonFile = std::make_shared<std::string>();
    auto outFile = std::make_shared<std::string>();
    write->add_option("JSON_FILE", *jsonFile, "the profile as JSON (missing members keep their defaults)")->required();
    write->add_option("OUT_FILE", *outFile, "the save file to write")->required();
    write->add_option("--passphrase", *passphrase, "the roster passphrase (default: the shipped one)");
    write->callback([jsonFile, outFile, passphrase] { Write(*jsonFile, *outFile, *passphrase); });
}

const CommandRegistration registration{"save", &AddSaveCommand};

}  // namespace
}  // namespace ulvo::tool
