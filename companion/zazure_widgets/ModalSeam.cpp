#include "zazure_widgets/ModalSeam.h"

#include <QFileDialog>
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
