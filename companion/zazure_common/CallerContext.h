#pragma once

#include "serialization/JsonForm.h"

#include <QDateTime>
#include <QString>

namespace zazure::common {

// Who is calling, as the client knows it. It stays on the client: a request
// body carries the key "context" with an empty text whatever the record holds.
struct CallerContext {
    QString user;
    QString client;
    qint64 session = 0;
    QDateTime time;
};

} // namespace zazure::common

namespace tovk::serialization {

template <> struct JsonForm<zazure::common::CallerContext> {
    static void write(OutputArchive& archive, const zazure::common::CallerContext&) {
        archive(std::string());
    }
};

} // namespace tovk::serialization
