#include "zazure_widgets/ModalSeam.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QPushButton>
#include <QList>

#include <memory>
#include <mutex>

namespace zazure::client {

namespace {

std::mutex& answererMutex() {
    static std::mutex mutex;
    return mutex;
}

ModalSeam::Answerer& currentAnswerer() {
    static ModalSeam::Answerer answerer;
    return answerer;
}

ModalAnswer askForReal(QWidget* parent, const ModalQuestion& q) {
    using Kind = ModalQuestion::Kind;
    ModalAnswer answer;
    switch (q.kind) {
    case Kind::Information:
        answer.button = QMessageBox::information(parent, q.title, q.text, q.buttons, q.defaultButton);
        break;
    case Kind::Warning:
        answer.button = QMessageBox::warning(parent, q.title, q.text, q.buttons, q.defaultButton);
        break;
    case Kind::Critical:
        answer.button = QMessageBox::critical(parent, q.title, q.text, q.buttons, q.defaultButton);
        break;
    case Kind::Question:
        answer.button = QMessageBox::question(parent, q.title, q.text, q.buttons, q.defaultButton);
        break;
    case Kind::OpenFile:
        answer.path = QFileDialog::getOpenFileName(parent, q.title, q.directory, q.filter);
        break;
    case Kind::SaveFile:
        answer.path = QFileDialog::getSaveFileName(parent, q.title, q.directory, q.filter);
        break;
    case Kind::Directory:
        answer.path = QFileDialog::getExistingDirectory(parent, q.title, q.directory);
        break;
    case Kind::MessageBox: {
        QMessageBox box(q.icon, q.title, q.text, QMessageBox::NoButton, parent);
        QList<QPushButton*> buttons;
        for (const auto& button : q.customButtons)
            buttons.append(box.addButton(button.first, button.second));
        if (!q.checkBoxText.isEmpty()) {
            auto* check = new QCheckBox(q.checkBoxText, &box);
            check->setChecked(q.checkBoxChecked);
            box.setCheckBox(check);
        }
        box.exec();
        answer.customButton = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
        answer.checkBoxChecked = box.checkBox() && box.checkBox()->isChecked();
        break;
    }
    case Kind::Dialog:
        if (q.dialog)
            answer.button = q.dialog->exec() == QDialog::Accepted ? QMessageBox::Ok : QMessageBox::Cancel;
        break;
    }
    return answer;
}

ModalQuestion box(ModalQuestion::Kind kind, const QString& title, const QString& text,
                  QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    ModalQuestion q;
    q.kind = kind;
    q.title = title;
    q.text = text;
    q.buttons = buttons;
    q.defaultButton = defaultButton;
    return q;
}

ModalQuestion file(ModalQuestion::Kind kind, const QString& title, const QString& directory,
                   const QString& filter) {
    ModalQuestion q;
    q.kind = kind;
    q.title = title;
    q.directory = directory;
    q.filter = filter;
    return q;
}

} // namespace

ModalSeam::Answerer ModalSeam::setAnswerer(Answerer answerer) {
    std::lock_guard<std::mutex> lock(answererMutex());
    Answerer previous = std::move(currentAnswerer());
    currentAnswerer() = std::move(answerer);
    return previous;
}

ModalAnswer ModalSeam::ask(QWidget* parent, const ModalQuestion& question) {
    Answerer answerer;
    {
        std::lock_guard<std::mutex> lock(answererMutex());
        answerer = currentAnswerer();
    }
    return answerer ? answerer(parent, question) : askForReal(parent, question);
}

QMessageBox::StandardButton ModalSeam::information(QWidget* parent, const QString& title,
                                                   const QString& text,
                                                   QMessageBox::StandardButtons buttons) {
    return ask(parent, box(ModalQuestion::Kind::Information, title, text, buttons)).button;
}

QMessageBox::StandardButton ModalSeam::warning(QWidget* parent, const QString& title,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons) {
    return ask(parent, box(ModalQuestion::Kind::Warning, title, text, buttons)).button;
}

QMessageBox::StandardButton ModalSeam::critical(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons) {
    return ask(parent, box(ModalQuestion::Kind::Critical, title, text, buttons)).button;
}

QMessageBox::StandardButton ModalSeam::question(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) {
    return ask(parent, box(ModalQuestion::Kind::Question, title, text, buttons, defaultButton)).button;
}

ModalAnswer ModalSeam::messageBox(QWidget* parent, const ModalQuestion& question) {
    ModalQuestion q = question;
    q.kind = ModalQuestion::Kind::MessageBox;
    return ask(parent, q);
}

int ModalSeam::exec(QDialog* dialog) {
    if (!dialog)
        return QDialog::Rejected;
    Answerer answerer;
    {
        std::lock_guard<std::mutex> lock(answererMutex());
        answerer = currentAnswerer();
    }
    if (!answerer)
        return dialog->exec();
    ModalQuestion q;
    q.kind = ModalQuestion::Kind::Dialog;
    q.title = dialog->windowTitle();
    q.dialog = dialog;
    const ModalAnswer answer = answerer(dialog->parentWidget(), q);
    QPointer<QDialog> guard(dialog);
    if (answer.button == QMessageBox::Ok)
        dialog->accept();
    else if (answer.button == QMessageBox::Cancel)
        dialog->reject();
    // A dialog that saves in the background marks itself busy until the
    // save has ended; its result is known only then.
    if (guard && guard->property("modalSeamBusy").toBool()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, guard] {
            if (!guard || !guard->property("modalSeamBusy").toBool())
                loop.quit();
        });
        poll.start(5);
        loop.exec();
    }
    return guard ? guard->result() : int(QDialog::Rejected);
}

QString ModalSeam::openFile(QWidget* parent, const QString& title, const QString& directory,
                            const QString& filter) {
    return ask(parent, file(ModalQuestion::Kind::OpenFile, title, directory, filter)).path;
}

QString ModalSeam::saveFile(QWidget* parent, const QString& title, const QString& directory,
                            const QString& filter) {
    return ask(parent, file(ModalQuestion::Kind::SaveFile, title, directory, filter)).path;
}

QString ModalSeam::directory(QWidget* parent, const QString& title, const QString& directory) {
    return ask(parent, file(ModalQuestion::Kind::Directory, title, directory, QString())).path;
}

struct ScopedModalAnswers::State {
    std::mutex mutex;
    QList<ModalQuestion> questions;
    std::function<ModalAnswer(const ModalQuestion&)> answer;
};

ScopedModalAnswers::ScopedModalAnswers(std::function<ModalAnswer(const ModalQuestion&)> answer)
    : m_state(std::make_shared<State>()) {
    m_state->answer = std::move(answer);
    auto state = m_state;
    m_previous = ModalSeam::setAnswerer([state](QWidget*, const ModalQuestion& question) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->questions.append(question);
        }
        return state->answer ? state->answer(question) : ModalAnswer{};
    });
}

ScopedModalAnswers::~ScopedModalAnswers() { ModalSeam::setAnswerer(std::move(m_previous)); }

QList<ModalQuestion> ScopedModalAnswers::questions() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->questions;
}

} // namespace zazure::client
