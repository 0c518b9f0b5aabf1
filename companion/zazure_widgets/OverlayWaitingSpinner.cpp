#include "OverlayWaitingSpinner.h"

#include <QEvent>
#include <QPainter>
#include <QSet>
#include <QVariant>

#include <mutex>

namespace zazure::client {

namespace {

constexpr int lineCount = 12;
constexpr int stepIntervalMs = 80;

std::mutex& registryMutex() {
    static std::mutex instance;
    return instance;
}

QSet<const OverlayWaitingSpinner*>& registry() {
    static QSet<const OverlayWaitingSpinner*> instance;
    return instance;
}

} // namespace

OverlayWaitingSpinner::OverlayWaitingSpinner(QWidget* parent, bool centerOnParent, QString text,
                                             bool disableParent)
    : QWidget(parent), m_text(std::move(text)), m_centerOnParent(centerOnParent),
      m_disableParent(disableParent) {
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().insert(this);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setFocusPolicy(Qt::NoFocus);
    connect(&m_timer, &QTimer::timeout, this, &OverlayWaitingSpinner::advance);
    if (parent) {
        parent->installEventFilter(this);
        if (m_disableParent) {
            // Disabling the parent would disable the overlay too, so only the
            // parent's other children are switched off.
            for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child != this && child->isEnabled()) {
                    child->setEnabled(false);
                    child->setProperty("zazureSpinnerDisabled", true);
                }
            }
            m_disabledParent = parent;
        }
    }
    coverParent();
    m_timer.start(stepIntervalMs);
    show();
    raise();
}

OverlayWaitingSpinner::~OverlayWaitingSpinner() {
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().remove(this);
    }
    if (m_disabledParent) {
        for (QWidget* child :
             m_disabledParent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->property("zazureSpinnerDisabled").toBool()) {
                child->setProperty("zazureSpinnerDisabled", QVariant());
                child->setEnabled(true);
            }
        }
    }
}

bool OverlayWaitingSpinner::isAlive(const OverlayWaitingSpinner* spinner) {
    std::lock_guard<std::mutex> lock(registryMutex());
    return registry().contains(spinner);
}

void OverlayWaitingSpinner::setText(const QString& text) {
    m_text = text;
    update();
}

bool OverlayWaitingSpinner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move
            || event->type() == QEvent::Show)) {
        coverParent();
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayWaitingSpinner::coverParent() {
    if (QWidget* parent = parentWidget())
        setGeometry(parent->rect());
}

void OverlayWaitingSpinner::advance() {
    m_step = (m_step + 1) % lineCount;
    update();
}

void OverlayWaitingSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(255, 255, 255, 160));

    const QFontMetrics metrics(font());
    const int radius = 14;
    const int textHeight = m_text.isEmpty() ? 0 : metrics.height() + 8;
    const int blockHeight = 2 * radius + textHeight;
    const QPoint centre = m_centerOnParent
                              ? QPoint(width() / 2, (height() - blockHeight) / 2 + radius)
                              : QPoint(radius + 8, radius + 8);

    painter.save();
    painter.translate(centre);
    for (int i = 0; i < lineCount; ++i) {
        // The line at the current step is darkest; the others fade behind it.
        const int distance = (m_step - i + lineCount) % lineCount;
        QColor colour(8, 124, 181);
        colour.setAlphaF(1.0 - 0.75 * distance / lineCount);
        painter.save();
        painter.rotate(360.0 * i / lineCount);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(radius / 2.0, -1.5, radius / 2.0, 3.0), 1.5, 1.5);
        painter.restore();
    }
    painter.restore();

    if (!m_text.isEmpty()) {
        painter.setPen(QColor(19, 40, 59));
        const QRect textRect(0, centre.y() + radius + 8, width(), metrics.height());
        painter.drawText(m_centerOnParent ? textRect : textRect.translated(8, 0),
                         m_centerOnParent ? Qt::AlignHCenter | Qt::AlignTop
                                          : Qt::AlignLeft | Qt::AlignTop,
                         m_text);
    }
}

void OverlaySpinnerDeleter::operator()(OverlayWaitingSpinner* spinner) const {
    std::lock_guard<std::mutex> lock(registryMutex());
    // Holding the lock keeps a spinner that is being destroyed on the GUI
    // thread alive until deleteLater has been posted.
    if (spinner && registry().contains(spinner)) {
        spinner->deleteLater();
    }
}

} // namespace zazure::client
