#pragma once

// The client's style sheets: read from the resources, joined in a fixed order
// and handed to whoever applies them (the application object) through
// setApplicationStylesheet.

#include <QObject>
#include <QString>
#include <QStringList>

namespace zazure::client::core {

class IStylesheetLoader : public QObject {
    Q_OBJECT
public:
    explicit IStylesheetLoader(QObject* parent = nullptr);
    ~IStylesheetLoader() override;

    // Reads every style sheet of the client; nothing is emitted yet.
    virtual void loadStylesheets() = 0;
    // Emits setApplicationStylesheet with the text read last.
    virtual void applyStylesheets() = 0;
    // Reads and applies again; globalRefreshStart and globalRefreshEnd
    // bracket the work so that windows can tell the operator.
    virtual void reloadStylesheets() = 0;

signals:
    void setApplicationStylesheet(QString stylesheet);
    void globalRefreshStart();
    void globalRefreshEnd();
};

class StylesheetLoader : public IStylesheetLoader {
    Q_OBJECT
public:
    // The client's own sheets: the shared look first, then the windows'.
    static QStringList defaultStylesheets();

    StylesheetLoader();
    explicit StylesheetLoader(QStringList paths, QObject* parent = nullptr);
    ~StylesheetLoader() override;

    void loadStylesheets() override;
    void applyStylesheets() override;
    void reloadStylesheets() override;

    QString stylesheet() const { return m_stylesheet; }
    QStringList paths() const { return m_paths; }

private:
    QStringList m_paths;
    QString m_stylesheet;
};

} // namespace zazure::client::core
