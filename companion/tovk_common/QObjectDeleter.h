#pragma once

#include <QObject>

namespace tovk::common {

// Deleter for shared pointers to QObjects: a parentless object is deleted
// later in its own thread; an object with a parent belongs to that parent.
struct QObjectDeleter {
    void operator()(QObject* object) const {
        if (object && !object->parent())
            object->deleteLater();
    }
};

} // namespace tovk::common
