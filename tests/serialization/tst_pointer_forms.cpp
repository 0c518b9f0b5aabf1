#include "serialization/JsonTestSupport.h"
#include "serialization/PointerForms.h"

#include <QtTest>

#include <memory>

namespace pointer_test {

using tovk::serialization::SerializableData;

struct Plain {
    int number_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<Archive>{
                         {"number", SerializableData::serializeItem<Archive>(number_)},
                     });
    }
};

struct Shape {
    Shape() = default;
    explicit Shape(int id) : id_(id) {}
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;
    virtual ~Shape() = default;

    int id_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<Archive>{
                         {"id", SerializableData::serializeItem<Archive>(id_)},
                     });
    }
};

// Registered below; its field list does not go through Shape's, so cereal
// learns the relation from the registration alone.
struct Circle : Shape {
    Circle() = default;
    Circle(int id, int radius) : Shape(id), radius_(radius) {}

    int radius_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<Archive>{
                         {"id", SerializableData::serializeItem<Archive>(id_)},
                         {"radius", SerializableData::serializeItem<Archive>(radius_)},
                     });
    }
};

struct Square : Shape {}; // never registered

struct Request {
    std::shared_ptr<Shape> first_;
    std::shared_ptr<Shape> second_;
    std::shared_ptr<Plain> plain_;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"first", S::serializeItem<Archive>(first_)},
                                           {"second", S::serializeItem<Archive>(second_)},
                                           {"plain", S::serializeItem<Archive>(plain_)},
                                       });
    }
};

struct Node {
    int value_ = 0;
    std::shared_ptr<Node> next_;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"value", S::serializeItem<Archive>(value_)},
                                           {"next", S::serializeItem<Archive>(next_)},
                                       });
    }
};

// A read-only reply part: its reader reads the members it wants from the
// object opened for it and leaves the node open.
struct Page {
    int totalCount_ = 0;
    std::shared_ptr<Plain> dataSet_;

    template <class Archive> void load(Archive& archive) {
        tovk::serialization::readValue(archive, "totalCount", totalCount_);
        tovk::serialization::readValue(archive, "dataSet", dataSet_);
    }
};

// A field-list record around a read-only part.
struct PageWithAux {
    Page page_;
    int aux_ = -1;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive,
                              S::FieldList<Archive>{
                                  {"projectionDataResponse", S::serializeItem<Archive>(page_)},
                                  {"auxItems", S::serializeItem<Archive>(aux_)},
                              });
    }
};

struct Reply {
    Page page_;
    int after_ = 0;

    template <class Archive> void serialize(Archive& archive) {
        using S = SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"page", S::serializeItem<Archive>(page_)},
                                           {"after", S::serializeItem<Archive>(after_)},
                                       });
    }
};

} // namespace pointer_test

CEREAL_REGISTER_TYPE(pointer_test::Circle)
CEREAL_REGISTER_POLYMORPHIC_RELATION(pointer_test::Shape, pointer_test::Circle)

Q_DECLARE_METATYPE(pointer_test::Request)

using namespace pointer_test;
using namespace zazure::test;

namespace {

QString describe(const std::shared_ptr<Shape>& shape) {
    if (!shape)
        return QStringLiteral("null");
    if (const auto* circle = dynamic_cast<const Circle*>(shape.get()))
        return QStringLiteral("Circle(%1,%2)").arg(circle->id_).arg(circle->radius_);
    return QStringLiteral("Shape(%1)").arg(shape->id_);
}

// "first second plain", with "first" for a second pointer to the first's object.
QString describe(const Request& request) {
    const QString second = request.second_ && request.second_ == request.first_
                               ? QStringLiteral("first")
                               : describe(request.second_);
    const QString plain = request.plain_ ? QStringLiteral("Plain(%1)").arg(request.plain_->number_)
                                         : QStringLiteral("null");
    return describe(request.first_) + ' ' + second + ' ' + plain;
}

Request initialRequest() {
    Request request;
    request.first_ = std::make_shared<Shape>(99);
    request.plain_ = std::make_shared<Plain>(Plain{7});
    return request;
}

QString unregistered(const char* action, const char* name) {
    return QStringLiteral("Trying to %1 an unregistered polymorphic type (%2).\n"
                          "Make sure your type is registered with CEREAL_REGISTER_TYPE and that "
                          "the archive you are using was included (and registered with "
                          "CEREAL_REGISTER_ARCHIVE) prior to calling CEREAL_REGISTER_TYPE.\n"
                          "If your type is already registered and you still see this error, you "
                          "may need to use CEREAL_REGISTER_DYNAMIC_INIT.")
        .arg(QLatin1String(action), QLatin1String(name));
}

const QString kNotUint = QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kUintFlag");
const QString kNotObject = QStringLiteral("rapidjson internal assertion failure: IsObject()");

QByteArray nestedNodes(int depth) {
    QByteArray json;
    for (int i = 0; i < depth; ++i)
        json += R"({"ptr_wrapper": {"id": )" + QByteArray::number(2147483649u + i) +
                R"(, "data": {"value": 1, "next": )";
    json += R"({"ptr_wrapper": {"id": 0}})";
    for (int i = 0; i < depth; ++i)
        json += "}}}";
    return json;
}

} // namespace

class PointerFormsTest : public QObject {
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void unregisteredSubtypeIsRefusedOnWrite();
    void reads_data();
    void reads();
    void failedReadKeepsThePointer();
    void cyclesBecomeBackReferences();
    void deepPointerChainsAreRefused();
    void responseReaders_data();
    void responseReaders();
    void responseInsideFieldList_data();
    void responseInsideFieldList();
};

void PointerFormsTest::writes_data() {
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("null pointers") << Request{}
                                   << QByteArray(R"({"first":{"polymorphic_id":0},"second":{"polymorphic_id":0},)"
                                                 R"("plain":{"ptr_wrapper":{"id":0}}})");
    Request exact;
    exact.first_ = std::make_shared<Shape>(5);
    exact.plain_ = std::make_shared<Plain>(Plain{4});
    QTest::newRow("declared type; plain type without polymorphic layer")
        << exact
        << QByteArray(R"({"first":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":{"id":5}}},)"
                      R"("second":{"polymorphic_id":0},)"
                      R"("plain":{"ptr_wrapper":{"id":2147483650,"data":{"number":4}}}})");
    Request same;
    same.first_ = same.second_ = std::make_shared<Shape>(5);
    QTest::newRow("one object twice")
        << same
        << QByteArray(R"({"first":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":{"id":5}}},)"
                      R"("second":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":1}},)"
                      R"("plain":{"ptr_wrapper":{"id":0}}})");
    Request two;
    two.first_ = std::make_shared<Shape>(1);
    two.second_ = std::make_shared<Shape>(2);
    QTest::newRow("objects numbered in writing order")
        << two
        << QByteArray(R"({"first":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483649,"data":{"id":1}}},)"
                      R"("second":{"polymorphic_id":1073741824,"ptr_wrapper":{"id":2147483650,"data":{"id":2}}},)"
                      R"("plain":{"ptr_wrapper":{"id":0}}})");
    Request circles;
    circles.first_ = std::make_shared<Circle>(1, 2);
    circles.second_ = std::make_shared<Circle>(3, 4);
    QTest::newRow("registered subtype named once")
        << circles
        << QByteArray(R"({"first":{"polymorphic_id":2147483649,"polymorphic_name":"pointer_test::Circle",)"
                      R"("ptr_wrapper":{"id":2147483649,"data":{"id":1,"radius":2}}},)"
                      R"("second":{"polymorphic_id":1,"ptr_wrapper":{"id":2147483650,"data":{"id":3,"radius":4}}},)"
                      R"("plain":{"ptr_wrapper":{"id":0}}})");
    Request circleTwice;
    circleTwice.first_ = circleTwice.second_ = std::make_shared<Circle>(1, 2);
    QTest::newRow("registered subtype twice")
        << circleTwice
        << QByteArray(R"({"first":{"polymorphic_id":2147483649,"polymorphic_name":"pointer_test::Circle",)"
                      R"("ptr_wrapper":{"id":2147483649,"data":{"id":1,"radius":2}}},)"
                      R"("second":{"polymorphic_id":1,"ptr_wrapper":{"id":1}},)"
                      R"("plain":{"ptr_wrapper":{"id":0}}})");
}

void PointerFormsTest::writes() {
    QFETCH(Request, request);
    QFETCH(QByteArray, json);
    QCOMPARE(writeRecord(request), json);
}

void PointerFormsTest::unregisteredSubtypeIsRefusedOnWrite() {
    Request request;
    request.first_ = std::make_shared<Square>();
    QString error;
    try {
        writeRecord(request);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(error, unregistered("save", "pointer_test::Square"));
}

void PointerFormsTest::reads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("result"); // "first second plain" after the read
    QTest::addColumn<QString>("error");

    const QString unchanged = QStringLiteral("Shape(99) null Plain(7)");
    QTest::newRow("absent members keep their pointers") << QByteArray("{}") << unchanged << QString();
    QTest::newRow("polymorphic_id 0 is null")
        << QByteArray(R"({"first": {"polymorphic_id": 0}})") << "null null Plain(7)" << QString();
    QTest::newRow("id 0 is null")
        << QByteArray(R"({"first": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 0}},
                          "plain": {"ptr_wrapper": {"id": 0}}})")
        << "null null null" << QString();
    QTest::newRow("declared type")
        << QByteArray(R"({"first": {"polymorphic_id": 1073741824,
                                    "ptr_wrapper": {"id": 2147483649, "data": {"id": 5}}}})")
        << "Shape(5) null Plain(7)" << QString();
    QTest::newRow("members in any order")
        << QByteArray(R"({"first": {"ptr_wrapper": {"data": {"id": 5}, "id": 2147483649},
                                    "polymorphic_id": 1073741824}})")
        << "Shape(5) null Plain(7)" << QString();
    QTest::newRow("back reference shares the object")
        << QByteArray(R"({"first": {"polymorphic_id": 1073741824,
                                    "ptr_wrapper": {"id": 2147483649, "data": {"id": 5}}},
                          "second": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 1}}})")
        << "Shape(5) first Plain(7)" << QString();
    QTest::newRow("registered subtype by name, then by number")
        << QByteArray(R"({"first": {"polymorphic_id": 2147483649, "polymorphic_name": "pointer_test::Circle",
                                    "ptr_wrapper": {"id": 2147483649, "data": {"id": 1, "radius": 2}}},
                          "second": {"polymorphic_id": 1,
                                     "ptr_wrapper": {"id": 2147483650, "data": {"id": 3, "radius": 4}}}})")
        << "Circle(1,2) Circle(3,4) Plain(7)" << QString();
    QTest::newRow("plain type")
        << QByteArray(R"({"plain": {"ptr_wrapper": {"id": 2147483649, "data": {"number": 4}}}})")
        << "Shape(99) null Plain(4)" << QString();

    const auto failure = [&](const char* name, const char* json, const QString& error) {
        QTest::newRow(name) << QByteArray(json) << unchanged << error;
    };
    failure("polymorphic_id -1", R"({"first": {"polymorphic_id": -1}})", kNotUint);
    failure("polymorphic_id 1.5", R"({"first": {"polymorphic_id": 1.5}})", kNotUint);
    failure("polymorphic_id text", R"({"first": {"polymorphic_id": "0"}})", kNotUint);
    failure("polymorphic_id absent", R"({"first": {"ptr_wrapper": {"id": 0}}})",
            "JSON Parsing failed - provided NVP (polymorphic_id) not found");
    failure("array for the object", R"({"first": [0]})",
            "JSON Parsing failed - provided NVP (polymorphic_id) not found");
    failure("null for the object", R"({"first": null})", kNotObject);
    failure("number for the object", R"({"first": 0})", kNotObject);
    failure("ptr_wrapper absent", R"({"first": {"polymorphic_id": 1073741824}})",
            "JSON Parsing failed - provided NVP (ptr_wrapper) not found");
    failure("object never read", R"({"first": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 5}}})",
            "Error while trying to deserialize a smart pointer. Could not find id 5");
    failure("type name never read", R"({"first": {"polymorphic_id": 3, "ptr_wrapper": {}}})",
            "Error while trying to deserialize a polymorphic pointer. Could not find type id 3");
    failure("type name not text", R"({"first": {"polymorphic_id": 2147483649, "polymorphic_name": 5}})",
            "rapidjson internal assertion failure: IsString()");
    failure("unregistered type name",
            R"({"first": {"polymorphic_id": 2147483649, "polymorphic_name": "pointer_test::Hexagon",
                          "ptr_wrapper": {"id": 2147483649, "data": {}}}})",
            unregistered("load", "pointer_test::Hexagon"));
    failure("data not an object",
            R"({"first": {"polymorphic_id": 1073741824, "ptr_wrapper": {"id": 2147483649, "data": 3}}})",
            kNotObject);
}

void PointerFormsTest::reads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, result);
    QFETCH(QString, error);
    Request request = initialRequest();
    QCOMPARE(readRecord(json, request), error);
    QCOMPARE(describe(request), result);
}

void PointerFormsTest::failedReadKeepsThePointer() {
    // Read straight through the form, without the item's own temporary.
    const QByteArray json = R"({"v": {"polymorphic_id": 1073741824,
                                      "ptr_wrapper": {"id": 2147483649, "data": {"id": "x"}}}})";
    auto shape = std::make_shared<Shape>(99);
    const Shape* before = shape.get();
    QString error;
    try {
        tovk::serialization::InputArchive archive(json.constData(),
                                                  static_cast<std::size_t>(json.size()));
        tovk::serialization::readValue(archive, "v", shape);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(error, QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kIntFlag"));
    QCOMPARE(shape.get(), before);
    QCOMPARE(shape->id_, 99);
}

void PointerFormsTest::cyclesBecomeBackReferences() {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->value_ = 1;
    b->value_ = 2;
    a->next_ = b;
    b->next_ = a;
    QByteArray json = writeMember(a);
    json.replace('\n', "");
    json.replace("\": ", "\":");
    a->next_.reset(); // break the cycle
    QCOMPARE(json, QByteArray(R"({"ptr_wrapper":{"id":2147483649,"data":{"value":1,"next":)"
                              R"({"ptr_wrapper":{"id":2147483650,"data":{"value":2,"next":)"
                              R"({"ptr_wrapper":{"id":1}}}}}}}})"));

    std::shared_ptr<Node> read;
    QCOMPARE(readMember(json, read), QString());
    QVERIFY(read && read->next_);
    QCOMPARE(read->value_, 1);
    QCOMPARE(read->next_->value_, 2);
    QCOMPARE(read->next_->next_, read);
    read->next_->next_.reset();
}

void PointerFormsTest::deepPointerChainsAreRefused() {
    std::shared_ptr<Node> shallow;
    QCOMPARE(readMember(nestedNodes(60), shallow), QString());
    QVERIFY(shallow);

    auto kept = std::make_shared<Node>();
    auto target = kept;
    QCOMPARE(readMember(nestedNodes(100), target),
             QStringLiteral("JSON nesting is deeper than 200 levels"));
    QCOMPARE(target, kept);
}

void PointerFormsTest::responseReaders_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("totalCount");
    QTest::addColumn<int>("dataSet"); // the pointed-to number, -1 for null
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("error");

    QTest::newRow("reader takes its members, the record goes on")
        << QByteArray(R"({"page": {"extra": [1, 2], "dataSet": {"ptr_wrapper": {"id": 2147483649,
                          "data": {"number": 2}}}, "totalCount": 3, "more": {}}, "after": 5})")
        << 3 << 2 << 5 << QString();
    QTest::newRow("null data set")
        << QByteArray(R"({"after": 5, "page": {"totalCount": 1, "dataSet": {"ptr_wrapper": {"id": 0}}}})")
        << 1 << -1 << 5 << QString();
    QTest::newRow("reader member absent")
        << QByteArray(R"({"page": {"dataSet": {"ptr_wrapper": {"id": 0}}}, "after": 5})") << 8 << 6 << 0
        << "JSON Parsing failed - provided NVP (totalCount) not found";
    QTest::newRow("not an object") << QByteArray(R"({"page": 3, "after": 5})") << 8 << 6 << 0
                                   << kNotObject;
}

void PointerFormsTest::responseReaders() {
    QFETCH(QByteArray, json);
    QFETCH(int, totalCount);
    QFETCH(int, dataSet);
    QFETCH(int, after);
    QFETCH(QString, error);
    Reply reply;
    reply.page_.totalCount_ = 8;
    reply.page_.dataSet_ = std::make_shared<Plain>(Plain{6});
    QCOMPARE(readRecord(json, reply), error);
    QCOMPARE(reply.page_.totalCount_, totalCount);
    QCOMPARE(reply.page_.dataSet_ ? reply.page_.dataSet_->number_ : -1, dataSet);
    QCOMPARE(reply.after_, after);
}

void PointerFormsTest::responseInsideFieldList_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("totalCount");
    QTest::addColumn<int>("aux");

    QTest::newRow("aux before the response")
        << QByteArray(R"({"auxItems": 4, "projectionDataResponse": {"totalCount": 2,
                          "dataSet": {"ptr_wrapper": {"id": 0}}}})")
        << 2 << 4;
    QTest::newRow("aux absent keeps its value")
        << QByteArray(R"({"projectionDataResponse": {"totalCount": 2, "dataSet": {"ptr_wrapper": {"id": 0}}},
                          "other": {"totalCount": 9}})")
        << 2 << -1;
}

void PointerFormsTest::responseInsideFieldList() {
    QFETCH(QByteArray, json);
    QFETCH(int, totalCount);
    QFETCH(int, aux);
    PageWithAux record;
    QCOMPARE(readRecord(json, record), QString());
    QCOMPARE(record.page_.totalCount_, totalCount);
    QCOMPARE(record.aux_, aux);
}

QTEST_GUILESS_MAIN(PointerFormsTest)
#include "tst_pointer_forms.moc"
