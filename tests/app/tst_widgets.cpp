#include "zazure_widgets/GSTVideoPlayerWidget.h"
#include "zazure_widgets/ImageLabel.h"
#include "zazure_widgets/OverlayWaitingSpinner.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace zazure::client;

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void spinnerCoversParent();
    void spinnerDisablesParentOnlyWhenAsked_data();
    void spinnerDisablesParentOnlyWhenAsked();
    void deleterDeletesLater();
    void deleterAfterParentIsGone();
    void imageLabelKeepsProportions();
    void videoPlayerFlags();
};

void TestWidgets::spinnerCoversParent() {
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    auto* spinner = new OverlayWaitingSpinner(&parent, true, QStringLiteral("Please wait..."), false);
    QVERIFY(spinner->isVisible());
    QCOMPARE(spinner->geometry(), parent.rect());
    QCOMPARE(spinner->text(), QStringLiteral("Please wait..."));
    QVERIFY(spinner->isSpinning());
    parent.resize(500, 400);
    QCOMPARE(spinner->geometry(), QRect(0, 0, 500, 400));
}

void TestWidgets::spinnerDisablesParentOnlyWhenAsked_data() {
    QTest::addColumn<bool>("disableParent");
    QTest::newRow("left usable") << false;
    QTest::newRow("disabled while shown") << true;
}

void TestWidgets::spinnerDisablesParentOnlyWhenAsked() {
    QFETCH(bool, disableParent);
    QWidget parent;
    auto* edit = new QLineEdit(&parent);
    auto* alreadyOff = new QLineEdit(&parent);
    alreadyOff->setEnabled(false);
    {
        OverlayWaitingSpinner spinner(&parent, true, QString(), disableParent);
        QCOMPARE(edit->isEnabled(), !disableParent);
        QVERIFY(spinner.isEnabled());
    }
    QVERIFY(edit->isEnabled());
    QVERIFY(!alreadyOff->isEnabled());
}

void TestWidgets::deleterDeletesLater() {
    QWidget parent;
    QPointer<OverlayWaitingSpinner> watched;
    {
        std::shared_ptr<QObject> held(
            new OverlayWaitingSpinner(&parent, true, QStringLiteral("x"), false),
            [](QObject* object) { OverlaySpinnerDeleter()(static_cast<OverlayWaitingSpinner*>(object)); });
        watched = static_cast<OverlayWaitingSpinner*>(held.get());
    }
    QVERIFY(watched);
    QTRY_VERIFY_WITH_TIMEOUT(!watched, 5000);
}

void TestWidgets::deleterAfterParentIsGone() {
    auto* parent = new QWidget;
    auto* spinner = new OverlayWaitingSpinner(parent, true, QStringLiteral("x"), false);
    QVERIFY(OverlayWaitingSpinner::isAlive(spinner));
    delete parent;
    QVERIFY(!OverlayWaitingSpinner::isAlive(spinner));
    OverlaySpinnerDeleter()(spinner); // must not touch the freed object
}

void TestWidgets::imageLabelKeepsProportions() {
    ImageLabel label;
    label.setFixedSize(40, 40);
    QPixmap wide(80, 40);
    wide.fill(Qt::red);
    label.setImage(wide);
    label.show();
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(40, 20));
    QCOMPARE(label.image().size(), QSize(80, 40));
}

void TestWidgets::videoPlayerFlags() {
    GSTVideoPlayerWidget::initializeGStreamer("prog");
    QVERIFY(GSTVideoPlayerWidget::initialized);
    QVERIFY(GSTVideoPlayerWidget::pluginFound);
    GSTVideoPlayerWidget::deinitializeGStreamer();
    QVERIFY(!GSTVideoPlayerWidget::initialized);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
