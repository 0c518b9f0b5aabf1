#pragma once

// The one way the client asks the operator something modally: message boxes
// and file dialogs. Production code calls these functions; tests install an
// answerer so that nothing blocks and every question can be checked.

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace zazure::client {

struct ModalQuestion {
    enum class Kind { Information, Warning, Critical, Question, OpenFile, SaveFile, Directory, MessageBox, Dialog };
    Kind kind = Kind::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString directory; // file dialogs: where to start
    QString filter;    // file dialogs: the name filter
    // Message boxes with their own buttons (Kind::MessageBox): the icon, the
    // buttons in the order they are added, and an optional check box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QPair<QString, QMessageBox::ButtonRole>> customButtons;
    QString checkBoxText;
    bool checkBoxChecked = false;
    // Kind::Dialog: the dialog that is run; an answerer may fill it in.
    QDialog* dialog = nullptr;
};

struct ModalAnswer {
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    QString path; // file dialogs: empty when cancelled
    // Kind::MessageBox: the index of the clicked custom button (-1: none)
    // and the check box's state when the box closed.
    int customButton = -1;
    bool checkBoxChecked = false;
    // Kind::Dialog: Ok accepts the dialog (through its own checks), Cancel
    // rejects it; any other answer leaves the dialog's result as it is.
};

class ModalSeam {
public:
    using Answerer = std::function<ModalAnswer(QWidget* parent, const ModalQuestion& question)>;

    // Replaces the real dialogs (null restores them); returns the previous answerer.
    static Answerer setAnswerer(Answerer answerer);

    static QMessageBox::StandardButton information(QWidget* parent, const QString& title,
                                                   const QString& text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& title,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title,
                                                const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton
    question(QWidget* parent, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static QString openFile(QWidget* parent, const QString& title, const QString& directory,
                            const QString& filter);
    static QString saveFile(QWidget* parent, const QString& title, const QString& directory,
                            const QString& filter);
    static QString directory(QWidget* parent, const QString& title, const QString& directory);

    // A message box with custom buttons and a check box; see ModalQuestion.
    static ModalAnswer messageBox(QWidget* parent, const ModalQuestion& question);
    // Runs the dialog modally; returns its result (QDialog::DialogCode).
    static int exec(QDialog* dialog);

    static ModalAnswer ask(QWidget* parent, const ModalQuestion& question);
};

// Answers every question with one fixed answer while it lives, and keeps the
// questions (for tests).
class ScopedModalAnswers {
public:
    explicit ScopedModalAnswers(std::function<ModalAnswer(const ModalQuestion&)> answer);
    ~ScopedModalAnswers();
    ScopedModalAnswers(const ScopedModalAnswers&) = delete;
    ScopedModalAnswers& operator=(const ScopedModalAnswers&) = delete;

    QList<ModalQuestion> questions() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    ModalSeam::Answerer m_previous;
};

} // namespace zazure::client
