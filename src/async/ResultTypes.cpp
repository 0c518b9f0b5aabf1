// Function tasks for the plain and container results the client's calls use.
// Record results are added with the records they carry.

#include "async/AsyncFunction.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <experimental/optional>

namespace tovk::common {

template class AsyncFunction<bool>;
template class AsyncFunction<int>;
template class AsyncFunction<long>;
template class AsyncFunction<QString>;
template class AsyncFunction<QByteArray>;
template class AsyncFunction<QDateTime>;
template class AsyncFunction<QUuid>;
template class AsyncFunction<QHostAddress>;
template class AsyncFunction<QImage>;
template class AsyncFunction<QPixmap>;

template class AsyncFunction<std::experimental::optional<int>>;
template class AsyncFunction<std::experimental::optional<QString>>;

template class AsyncFunction<QList<int>>;
template class AsyncFunction<QList<QString>>;
template class AsyncFunction<QList<unsigned short>>;
template class AsyncFunction<QList<QPair<unsigned int, unsigned short>>>;
template class AsyncFunction<QList<QPair<QList<QString>, int>>>;
template class AsyncFunction<QList<QPair<QPair<QDate, int>, QPair<QString, bool>>>>;

template class AsyncFunction<QSet<int>>;
template class AsyncFunction<QSet<QPair<QString, QString>>>;

template class AsyncFunction<QMap<int, QString>>;
template class AsyncFunction<QMap<QString, int>>;
template class AsyncFunction<QMap<QString, QString>>;
template class AsyncFunction<QMap<QString, QVariant>>;
template class AsyncFunction<QMap<int, QList<int>>>;
template class AsyncFunction<QMap<QDate, QMap<int, int>>>;
template class AsyncFunction<QMap<QString, QList<QString>>>;

template class AsyncFunction<QPair<int, int>>;
template class AsyncFunction<QPair<QString, bool>>;
template class AsyncFunction<QPair<QString, int>>;
template class AsyncFunction<QPair<QString, QByteArray>>;
template class AsyncFunction<QPair<QSet<int>, bool>>;
template class AsyncFunction<QPair<bool, std::experimental::optional<QPair<int, QString>>>>;
template class AsyncFunction<QPair<QMap<int, QMap<int, QList<int>>>, QList<int>>>;

} // namespace tovk::common
