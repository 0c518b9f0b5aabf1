// Decodes a data set of 20,000 users, 40,000 cards and their card-user
// relations through the data set's JSON form, next to a plain rapidjson parse
// of the same bytes, and prints both with their ratio. Each run happens in a
// child process of its own so that its peak memory can be told apart.

#include "zazure_common/DataSet.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Built in a child of its own: the objects written would otherwise leave the
// parent's heap large and free, and the measured children would reuse it
// without their peak memory showing it.
std::string generateInChild() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(2);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const std::string json = generate();
        std::size_t done = 0;
        while (done < json.size()) {
            const ssize_t n = write(pipeFds[1], json.data() + done, json.size() - done);
            if (n <= 0)
                _exit(3);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    std::string json;
    char buffer[1 << 16];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        json.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(5);
    return json;
}

struct Measure {
    double milliseconds;
    double peakMiB;
};

template <class Work> Measure runInChild(Work work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(2);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (write(pipeFds[1], &ms, sizeof ms) != sizeof ms)
            _exit(3);
        _exit(0);
    }
    close(pipeFds[1]);
    double ms = 0;
    if (read(pipeFds[0], &ms, sizeof ms) != sizeof ms)
        std::exit(4);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(5);
    return {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

} // namespace

int main() {
    // Without TZ, glibc looks at /etc/localtime again on every conversion to
    // local time, which each date-time read makes; that cost is the system's,
    // not the decoder's. Set it as the client's start-up is to.
    const bool zoneGiven = std::getenv("TZ") != nullptr;
    if (!zoneGiven)
        setenv("TZ", ":/etc/localtime", 1);
    const std::string json = generateInChild();

    const Measure baseline = runInChild([&] {
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        if (document.HasParseError() || !document.IsObject())
            _exit(6);
    });
    const Measure decode = runInChild([&] {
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
    const Measure shell = runInChild([] {});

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
