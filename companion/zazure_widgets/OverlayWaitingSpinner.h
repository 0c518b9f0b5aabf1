#pragma once

// A waiting overlay: covers its parent widget with a translucent layer that
// shows a turning spinner and a text while something runs in the background.
// It appears when it is constructed and goes away when it is destroyed.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace zazure::client {

class OverlayWaitingSpinner : public QWidget {
    Q_OBJECT
public:
    // centerOnParent: the spinner and text stand in the middle of the parent
    // (else at the overlay's top left); disableParent: the parent takes no
    // input while the overlay is shown (the overlay itself swallows mouse
    // input in either case).
    OverlayWaitingSpinner(QWidget* parent, bool centerOnParent, QString text, bool disableParent);
    ~OverlayWaitingSpinner() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool isSpinning() const { return m_timer.isActive(); }
    int currentStep() const { return m_step; }

    // Whether the object still exists; safe to call with any pointer value
    // from any thread.
    static bool isAlive(const OverlayWaitingSpinner* spinner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void coverParent();
    void advance();

    QString m_text;
    bool m_centerOnParent;
    bool m_disableParent;
    QPointer<QWidget> m_disabledParent;
    QTimer m_timer;
    int m_step = 0;
};

// Deleter for shared pointers that hold a spinner (for example as an object a
// task maintains): the spinner is deleted later on its own thread, and not at
// all when its parent has already taken it down.
struct OverlaySpinnerDeleter {
    void operator()(OverlayWaitingSpinner* spinner) const;
};

} // namespace zazure::client
