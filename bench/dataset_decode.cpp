// Decodes a data set of 20,000 users, 40,000 cards and their card-user
// relations through the data set's JSON form, next to a plain rapidjson parse
// of the same bytes, and prints both with their ratio. Each run happens in a
// child process of its own so that its peak memory can be told apart.

#include "BenchSupport.h"

#include "zazure_common/DataSet.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

using tovk::serialization::InputArchive;
using tovk::serialization::OutputArchive;
using zazure::common::DataSet;
using zazure::common::RelationWithKeys;

namespace {

constexpr int kUsers = 20000;
constexpr int kCardsPerUser = 2;

std::string generate() {
    auto dataSet = std::make_shared<DataSet>();
    DataSet::EntitySet users;
    DataSet::EntitySet cards;
    DataSet::RelationSet relations;
    const QDateTime from(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    for (int u = 1; u <= kUsers; ++u) {
        auto user = std::make_shared<zazure::db::User>();
        user->setId(u);
        user->setFirstName(QStringLiteral("First%1").arg(u));
        user->setLastName(QStringLiteral("Last%1").arg(u));
        user->setDisplayName(QStringLiteral("First%1 Last%1").arg(u));
        user->setEmail(QStringLiteral("user%1@example.com").arg(u));
        user->setIsActive(u % 7 != 0);
        users.insert(user);
        for (int c = 0; c < kCardsPerUser; ++c) {
            const int id = u * kCardsPerUser + c;
            auto card = std::make_shared<zazure::db::Card>();
            card->setId(id);
            card->setNumber(QString::number(1000000 + id));
            card->setValidFrom(from);
            cards.insert(card);
            auto relation = std::make_shared<zazure::db::CardUserRelation>();
            relation->setHistoricValidFrom(from);
            relations.insert(RelationWithKeys(relation, u, id));
        }
    }
    dataSet->addEntities(users);
    dataSet->addEntities(cards);
    dataSet->addRelations(zazure::db::RelationType::CardUserRelation, relations);

    std::ostringstream stream;
    {
        OutputArchive archive(stream, cereal::JSONOutputArchive::Options::NoIndent());
        tovk::serialization::writeValue(archive, "dataSet", dataSet);
    }
    return stream.str();
}




} // namespace

int main() {
    const bool zoneGiven = zazure::bench::useCachedTimeZone();
    const std::string json = zazure::bench::makeInChild([] { return generate(); });

    const zazure::bench::Measure baseline = zazure::bench::runInChild([&] {
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        if (document.HasParseError() || !document.IsObject())
            _exit(6);
    });
    const zazure::bench::Measure decode = zazure::bench::runInChild([&] {
        InputArchive archive(json.data(), json.size());
        std::shared_ptr<DataSet> dataSet;
        tovk::serialization::readValue(archive, "dataSet", dataSet);
        if (!dataSet ||
            dataSet->getEntities().value(zazure::db::EntityType::Card).size() !=
                kUsers * kCardsPerUser ||
            dataSet->getRelations().value(zazure::db::RelationType::CardUserRelation).size() !=
                kUsers * kCardsPerUser)
            _exit(7);
    });
    // The text itself is in both children's memory: count it out of both.
    const zazure::bench::Measure shell = zazure::bench::runInChild([] {});

    std::printf("users: %d, cards: %d, relations: %d, JSON bytes: %zu, TZ %s\n", kUsers,
                kUsers * kCardsPerUser, kUsers * kCardsPerUser, json.size(),
                zoneGiven ? "as given" : "set to :/etc/localtime");
    std::printf("plain rapidjson parse: %8.1f ms, peak %7.1f MiB\n", baseline.milliseconds,
                baseline.peakMiB - shell.peakMiB);
    std::printf("data set decode:       %8.1f ms, peak %7.1f MiB\n", decode.milliseconds,
                decode.peakMiB - shell.peakMiB);
    std::printf("ratio: time %.2fx, memory %.2fx\n", decode.milliseconds / baseline.milliseconds,
                (decode.peakMiB - shell.peakMiB) / (baseline.peakMiB - shell.peakMiB));
    return 0;
}
