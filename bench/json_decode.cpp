// Decodes a generated list of records of 20 mixed fields through the
// field-list driver, next to a plain rapidjson parse of the same bytes, and
// prints both with their ratio. Each run happens in a child process of its own
// so that its peak memory can be told apart.

#include "BenchSupport.h"

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"

#include "zazure_entity/Enums.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using tovk::serialization::InputArchive;
using tovk::serialization::JsonForm;
using tovk::serialization::SerializableData;

namespace {

struct Row {
    int id_ = 0;
    int number_ = 0;
    int count_ = 0;
    unsigned int flags_ = 0;
    bool active_ = false;
    bool deleted_ = false;
    bool visible_ = false;
    double ratio_ = 0;
    double amount_ = 0;
    QString name_;
    QString description_;
    QString code_;
    QDate day_;
    QDateTime timestamp_;
    std::experimental::optional<int> limit_;
    std::experimental::optional<int> parent_;
    zazure::db::DoorAlertsMask alerts_{};
    unsigned short port_ = 0;
    QList<int> ids_;
    QString comment_;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive,
                              S::FieldList<Archive>{
                                  {"id", S::serializeItem<Archive>(id_)},
                                  {"number", S::serializeItem<Archive>(number_)},
                                  {"count", S::serializeItem<Archive>(count_)},
                                  {"flags", S::serializeItem<Archive>(flags_)},
                                  {"active", S::serializeItem<Archive>(active_)},
                                  {"deleted", S::serializeItem<Archive>(deleted_)},
                                  {"visible", S::serializeItem<Archive>(visible_)},
                                  {"ratio", S::serializeItem<Archive>(ratio_)},
                                  {"amount", S::serializeItem<Archive>(amount_)},
                                  {"name", S::serializeItem<Archive>(name_)},
                                  {"description", S::serializeItem<Archive>(description_)},
                                  {"code", S::serializeItem<Archive>(code_)},
                                  {"day", S::serializeItem<Archive>(day_)},
                                  {"timestamp", S::serializeItem<Archive>(timestamp_)},
                                  {"limit", S::serializeItem<Archive>(limit_)},
                                  {"parent", S::serializeItem<Archive>(parent_)},
                                  {"alerts", S::serializeItem<Archive>(alerts_)},
                                  {"port", S::serializeItem<Archive>(port_)},
                                  {"ids", S::serializeItem<Archive>(ids_)},
                                  {"comment", S::serializeItem<Archive>(comment_)},
                              });
    }
};

std::string generate(int count) {
    std::string json = "[";
    json.reserve(static_cast<std::size_t>(count) * 420);
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ",";
        const std::string n = std::to_string(i);
        json += "{\"id\":" + n + ",\"number\":" + std::to_string(i * 7) +
                ",\"count\":" + std::to_string(i % 13) + ",\"flags\":" + std::to_string(i % 5) +
                ",\"active\":true,\"deleted\":false,\"visible\":" + (i % 2 ? "true" : "false") +
                ",\"ratio\":0." + std::to_string(i % 97) + ",\"amount\":" + std::to_string(i) +
                ".25,\"name\":\"User " + n + "\",\"description\":\"Description of record " + n +
                "\",\"code\":\"C-" + n + "\",\"day\":\"2026-12-" +
                std::to_string(10 + i % 18) + "\",\"timestamp\":\"2026-12-17 08:" +
                std::to_string(10 + i % 50) + ":00.000\",\"limit\":" + std::to_string(i % 40) +
                (i % 3 ? ",\"parent\":" + std::to_string(i / 3) : std::string()) +
                ",\"alerts\":\"ForcedOpen|UnknownCard\",\"port\":" + std::to_string(i % 65000) +
                ",\"ids\":[1,2,3," + n + "],\"comment\":\"" + (i % 4 ? "" : "note") +
                "\",\"unknownExtra\":{\"skip\":[1,2]}}";
    }
    json += "]";
    return json;
}



} // namespace

int main(int argc, char** argv) {
    const bool zoneGiven = zazure::bench::useCachedTimeZone();
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string json = zazure::bench::makeInChild([count] { return generate(count); });

    const zazure::bench::Measure baseline = zazure::bench::runInChild([&] {
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        if (document.HasParseError() || document.Size() != static_cast<unsigned>(count))
            _exit(6);
    });
    const zazure::bench::Measure driver = zazure::bench::runInChild([&] {
        InputArchive archive(json.data(), json.size());
        cereal::size_type size = 0;
        archive.loadSize(size);
        std::vector<Row> rows(size);
        for (auto& row : rows)
            JsonForm<Row>::read(archive, row);
        if (rows.size() != static_cast<std::size_t>(count) || rows.back().id_ != count - 1)
            _exit(7);
    });
    // The text itself is in both children's memory: count it out of both.
    const zazure::bench::Measure shell = zazure::bench::runInChild([] {});

    std::printf("records: %d, JSON bytes: %zu, TZ %s\n", count, json.size(),
                zoneGiven ? "as given" : "set to :/etc/localtime");
    std::printf("plain rapidjson parse: %8.1f ms, peak %7.1f MiB\n", baseline.milliseconds,
                baseline.peakMiB - shell.peakMiB);
    std::printf("field-list decode:     %8.1f ms, peak %7.1f MiB\n", driver.milliseconds,
                driver.peakMiB - shell.peakMiB);
    std::printf("ratio: time %.2fx, memory %.2fx (goal: within 3x)\n",
                driver.milliseconds / baseline.milliseconds,
                (driver.peakMiB - shell.peakMiB) / (baseline.peakMiB - shell.peakMiB));
    return 0;
}
