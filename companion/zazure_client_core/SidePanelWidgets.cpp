#include "SidePanelWidgets.h"

#include "IAuthContext.h"
#include "ITaskRegistry.h"
#include "MenuRegistry.h"
#include "NavigationHistory.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zazure::client {

namespace {

QString pageTitle(std::type_index page) {
    const auto data = core::MenuRegistry::subMenus.find(page);
    if (data == core::MenuRegistry::subMenus.end())
        return QString();
    return QCoreApplication::translate("MenuRegistry", data->second.title.toUtf8().constData());
}

} // namespace

// ---- logo

MenuLogo::MenuLogo(QWidget* parent) : QFrame(parent) {
    // The window paints this name in the header colour.
    setObjectName(QStringLiteral("LogoOuterWrapper"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("menuLogoImage"));
    QPixmap picture(QStringLiteral(":/images/panel/logo.png"));
    if (!picture.isNull())
        logo->setPixmap(picture.scaledToHeight(36, Qt::SmoothTransformation));
    layout->addWidget(logo);
    layout->addStretch();
}

void MenuLogo::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
}

// ---- history

HistoryNavigationWidget::HistoryNavigationWidget(std::shared_ptr<NavigationHistory> history, QWidget* parent)
    : QFrame(parent), m_history(std::move(history)), m_back(new QToolButton(this)) {
    setObjectName(QStringLiteral("historyNavigationWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    m_back->setObjectName(QStringLiteral("historyBackButton"));
    m_back->setIcon(QIcon(QStringLiteral(":/images/panel/back.png")));
    m_back->setIconSize(QSize(16, 16));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_back->setAutoRaise(true);
    m_back->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_back);
    connect(m_back, &QToolButton::clicked, this, &HistoryNavigationWidget::goBack);
    if (m_history)
        m_position = m_history->entries().size();
    refresh();
}

void HistoryNavigationWidget::setCurrentPage(const std::shared_ptr<NavigablePage>& page) {
    Q_UNUSED(page)
    // A page reached by stepping back keeps the place in the history.
    if (m_stepping)
        m_stepReached = true;
    else if (m_history)
        m_position = m_history->entries().size();
    refresh();
}

void HistoryNavigationWidget::goBack() {
    if (!m_history || m_position <= 0)
        return;
    const auto entries = m_history->entries();
    const int target = std::min(m_position, static_cast<int>(entries.size())) - 1;
    if (target < 0)
        return;
    const int previous = m_position;
    m_position = target;
    m_stepping = true;
    m_stepReached = false;
    zazure::common::PageShortcut shortcut;
    shortcut.page = entries.at(target).first;
    shortcut.savedPage.page = QString::fromStdString(tovk::demangled(shortcut.page));
    shortcut.savedPage.state = entries.at(target).second;
    emit requestNavigation(shortcut);
    // A refused step leaves the page on show, and the place with it.
    if (m_stepping && !m_stepReached)
        m_position = previous;
    m_stepping = false;
    refresh();
}

void HistoryNavigationWidget::refresh() {
    const auto entries = m_history ? m_history->entries() : QList<NavigationHistory::Entry>();
    const int target = std::min(m_position, static_cast<int>(entries.size())) - 1;
    const bool canGoBack = target >= 0;
    const QString title = canGoBack ? pageTitle(entries.at(target).first) : QString();
    m_back->setText(canGoBack && !title.isEmpty() ? title : tr("Back"));
    m_back->setToolTip(tr("Back"));
    m_back->setEnabled(canGoBack);
}

// ---- disaster

DisasterNotificationWidget::DisasterNotificationWidget(std::shared_ptr<core::IAuthContext> authContext,
                                                       QWidget* parent)
    : QFrame(parent), m_authContext(std::move(authContext)), m_evacuation(new QToolButton(this)),
      m_disaster(new QToolButton(this)) {
    setObjectName(QStringLiteral("disasterNotificationWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    const auto setUp = [](QToolButton* button, const QString& name, const QString& icon, const QString& text) {
        button->setObjectName(name);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(16, 16));
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
    };
    setUp(m_evacuation, QStringLiteral("evacuationButton"), QStringLiteral(":/images/panel/evacuation.png"),
          tr("Evacuation"));
    setUp(m_disaster, QStringLiteral("disasterButton"), QStringLiteral(":/images/panel/disaster.png"),
          tr("Disasters"));
    layout->addWidget(m_evacuation);
    layout->addWidget(m_disaster);
    connect(m_evacuation, &QToolButton::clicked, this, &DisasterNotificationWidget::evacuationClicked);
    connect(m_disaster, &QToolButton::clicked, this, &DisasterNotificationWidget::disasterClicked);
}

// ---- task progress

TaskProgressNotification::TaskProgressNotification(std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                                   QWidget* parent)
    : QFrame(parent), m_taskRegistry(std::move(taskRegistry)), m_label(new QLabel(this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("taskProgressNotification"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    m_label->setObjectName(QStringLiteral("taskProgressLabel"));
    layout->addWidget(m_label);
    // The registry has no signal for its count; a glance a second is enough.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TaskProgressNotification::refresh);
    m_timer->start();
    refresh();
}

void TaskProgressNotification::refresh() {
    const int count = m_taskRegistry ? m_taskRegistry->getTaskCount() : 0;
    m_label->setText(count == 1 ? tr("1 background task running") : tr("%1 background tasks running").arg(count));
    setVisible(count > 0);
}

QString TaskProgressNotification::text() const { return m_label->text(); }

// ---- clock

TimeWidget::TimeWidget(Qt::Orientation orientation, QWidget* parent)
    : QFrame(parent), m_time(new QLabel(this)), m_date(new QLabel(this)) {
    setObjectName(QStringLiteral("timeWidget"));
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_date->setObjectName(QStringLiteral("dateLabel"));
    m_time->setAlignment(Qt::AlignCenter);
    m_date->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_time);
    layout->addWidget(m_date);
    auto* timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &TimeWidget::refresh);
    timer->start();
    refresh();
}

void TimeWidget::refresh() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    m_time->setText(locale.toString(now.time(), QStringLiteral("HH:mm")));
    m_date->setText(locale.toString(now.date(), QLocale::LongFormat));
}

// ---- settings finder

SettingsFinderWidget::SettingsFinderWidget(QWidget* parent)
    : QFrame(parent), m_edit(new QLineEdit(this)), m_completer(new QCompleter(this)),
      m_model(new QStringListModel(this)) {
    setObjectName(QStringLiteral("settingsFinderWidget"));
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_edit);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 12, 0);
    m_edit->setObjectName(QStringLiteral("settingsFinderEdit"));
    m_edit->setPlaceholderText(tr("Search (Ctrl+K)"));
    m_edit->setClearButtonEnabled(true);
    m_edit->addAction(QIcon(QStringLiteral(":/images/panel/search.png")), QLineEdit::LeadingPosition);
    m_edit->setMinimumWidth(190);
    layout->addWidget(m_edit);
    m_completer->setModel(m_model);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->popup()->setObjectName(QStringLiteral("settingsFinderPopup"));
    m_edit->setCompleter(m_completer);
    // Picking an entry with Return reaches both the completer and the line,
    // in either order: the first one acts, the other finds it done. The line
    // is emptied once both have finished with it.
    const auto pick = [this](const QString& text) {
        if (m_picked || !activate(text))
            return;
        m_picked = true;
        QTimer::singleShot(0, this, [this] {
            m_picked = false;
            m_edit->clear();
        });
    };
    connect(m_completer, QOverload<const QString&>::of(&QCompleter::activated), this, pick);
    connect(m_edit, &QLineEdit::returnPressed, this, [this, pick] { pick(m_edit->text()); });
    setPages({});
}

QString SettingsFinderWidget::logoutText() const { return tr("Log out"); }

void SettingsFinderWidget::setPages(const QList<std::type_index>& pages) {
    m_pages.clear();
    QStringList titles;
    for (const std::type_index& page : pages) {
        const QString title = pageTitle(page);
        if (title.isEmpty())
            continue;
        m_pages.append({title, page});
        titles.append(title);
    }
    titles.append(logoutText());
    m_model->setStringList(titles);
}

bool SettingsFinderWidget::activate(const QString& text) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return false;
    if (wanted.compare(logoutText(), Qt::CaseInsensitive) == 0) {
        emit logout();
        return true;
    }
    for (const auto& page : qAsConst(m_pages)) {
        if (page.first.compare(wanted, Qt::CaseInsensitive) == 0) {
            emit requestNavigation(page.second);
            return true;
        }
    }
    return false;
}

void SettingsFinderWidget::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    m_edit->setFocus(event->reason());
}

} // namespace zazure::client
