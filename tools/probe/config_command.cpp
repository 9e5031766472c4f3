// keldan-probe config: reads a configuration family and prints it as fields, or writes fields
// of it and reads it back.
#include <cstddef>
#include <string>
#include <vector>

#include "command.h"
#include "config_families.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

struct Assignment {
    std::string field;
    std::string value;
};

std::string familyList() {
    std::string text;
    for (const ConfigFamily& family : configFamilies()) {
        std::string head = std::string("  ") + family.name;
        head.resize(17, ' ');
        text += head + family.summary + (family.writeCall ? "" : " (read only)") + "\n";
    }
    return text;
}

const Field& fieldNamed(const std::vector<Field>& fields, const std::string& name,
                        const ConfigFamily& family) {
    for (const Field& field : fields) {
        if (field.name != name) continue;
        if (!field.writable) throw UsageError(name + " of " + family.name + " is read only");
        return field;
    }
    throw UsageError(std::string(family.name) + " has no field " + name + " (config get " +
                     family.name + " lists them)");
}

// The record read, with the call's result printed; the read's result.
int64_t readFamily(const ConfigFamily& family, const AdapterApi& api, const Target& target,
                   int64_t channel, std::vector<std::byte>& record) {
    record.assign(family.size, std::byte{0});
    const int64_t result = family.read(api, target, channel, record.data());
    if (family.perChannel) {
        say("%s channel %lld: %s", family.readCall, static_cast<long long>(channel),
            describeResult(result).c_str());
    } else {
        say("%s: %s", family.readCall, describeResult(result).c_str());
    }
    return result;
}

void printFields(const std::vector<Field>& fields, const void* record) {
    for (const Field& field : fields)
        say("  %s = %s%s", field.name.c_str(), showField(field, record).c_str(),
            field.writable ? "" : " (read only)");
}

int runConfig(const CommandLine& line) {
    const auto& words = line.words;
    if (words.size() < 2 || (words[0] != "get" && words[0] != "set"))
        throw UsageError("config takes get FAMILY or set FAMILY FIELD=VALUE...; the families:\n" +
                         familyList());
    const ConfigFamily* family = findConfigFamily(words[1]);
    if (!family)
        throw UsageError("no configuration family " + words[1] + "; the families:\n" +
                         familyList());
    const bool writing = words[0] == "set";
    if (writing && !family->writeCall) throw UsageError(words[1] + " is read only");
    if (writing && words.size() < 3)
        throw UsageError("config set " + words[1] + " needs FIELD=VALUE");
    if (!writing && words.size() > 2) throw UsageError("config get takes a family only");
    std::vector<Assignment> assignments;
    for (size_t i = 2; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError("config set takes FIELD=VALUE, not " + words[i]);
        assignments.push_back({words[i].substr(0, equals), words[i].substr(equals + 1)});
    }
    const int64_t channel = line.number("--channel", 0, 0, 1023);
    if (!family->perChannel && line.text("--channel"))
        throw UsageError(std::string(family->name) + " belongs to the device, not a channel");

    auto session = Session::startLoggedIn(line, configCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    const AdapterApi& api = session->api();
    std::vector<std::byte> record;
    const int64_t read = readFamily(*family, api, target, channel, record);
    if (read != SDK_OK) return refused(family->readCall, read);
    if (!writing) {
        printFields(family->fields(record.data()), record.data());
        return kExitOk;
    }
    const std::vector<std::byte> before = record;
    const std::vector<Field> fields = family->fields(record.data());
    std::vector<Field> changed;
    for (const Assignment& assignment : assignments) {
        changed.push_back(fieldNamed(fields, assignment.field, *family));
        setField(changed.back(), record.data(), assignment.value);
    }
    const int64_t written = family->write(api, target, channel, record.data(), before.data());
    say("%s: %s", family->writeCall, describeResult(written).c_str());
    if (written != SDK_OK) return refused(family->writeCall, written);
    const int64_t again = readFamily(*family, api, target, channel, record);
    if (again != SDK_OK) return refused(family->readCall, again);
    printFields(changed, record.data());
    return kExitOk;
}

const std::string& details() {
    static const std::string text =
        "config get FAMILY reads the family's record and prints each field as name = value.\n"
        "config set FAMILY FIELD=VALUE... reads it, changes the fields named, writes it back\n"
        "and prints those fields as the device reads them now. Lists are written as values\n"
        "separated by commas, times as \"now\" or \"YYYY-MM-DD HH:MM:SS\". The families:\n" +
        familyList();
    return text;
}

}  // namespace

const Command& configCommand() {
    static const Command command{
        "config",
        "get|set FAMILY [FIELD=VALUE...]",
        "get or set a configuration family, printed as readable fields",
        details().c_str(),
        {
            {"--channel", "C", "the channel of a channel's family, from 0 (default 0)"},
        },
        "camera",
        &runConfig,
    };
    return command;
}

}  // namespace probe
