#pragma once

// The check that what the client wrote, the client reads again.

#include "remote/DirectSerialization.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace zazure::fuzz {

// Written by the client, read by the client: a failure here is a fault of
// one of the two, not of the input.
template <class T> void readBack(const QString& written) {
    try {
        tovk::serialization::deserialize<T>(written, QStringLiteral("value"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot read back what was written: %s\n%s\n", e.what(),
                     written.toUtf8().constData());
        std::abort();
    }
}

template <class T> void writeAndReadBack(const T& value) {
    readBack<T>(tovk::serialization::serialize(value, QStringLiteral("value")));
}

} // namespace zazure::fuzz
