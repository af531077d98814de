#pragma once

#include "screens/acharya_edit/draft_block_model.h"
#include "utils/json_read.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class DraftSaver;

// The editor of one report draft on the service: loads it, keeps the
// acharya's changes in a private copy, stores them 900 ms after the last of
// a burst of changes, makes the final PDF from the stored draft and brings
// back the generated report on request. Leaving the screen with a change
// not yet stored stores it at once.
class AcharyaEditor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY tokenChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // The load failed; translated.
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadedChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool statusError READ statusError NOTIFY statusChanged)
    // Raised whenever every field must be filled afresh from the draft.
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(QString title READ title NOTIFY generationChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY generationChanged)
    Q_PROPERTY(QString acharya READ acharya NOTIFY generationChanged)
    Q_PROPERTY(QString note READ note NOTIFY generationChanged)
    Q_PROPERTY(DraftBlockModel *blocks READ blocks CONSTANT)

public:
    using Json = jsonread::Json;

    static inline const QString draftsPath = QStringLiteral("/api/v1/acharya/drafts/");
    static constexpr std::chrono::milliseconds defaultSaveDelay{900};

    explicit AcharyaEditor(QObject *parent = nullptr);
    // A change not yet stored is sent at once (not awaited).
    ~AcharyaEditor() override;

    QString token() const { return m_token; }
    void setToken(const QString &token);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);

    bool loaded() const { return m_loaded; }
    QString errorText() const;
    const std::optional<QString> &error() const { return m_error; }
    QString status() const { return m_status; }
    QString statusText() const;
    bool statusError() const { return m_status == u"error"; }
    int generation() const { return m_generation; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString acharya() const { return m_acharya; }
    QString note() const { return m_note; }
    DraftBlockModel *blocks() { return &m_blocks; }

    // The body of a save: title, subtitle, blocks, acharya, note, in this order.
    Json body() const;
    // Takes a draft object: blocks (copied), the generated blocks and the texts.
    void take(const Json &draft);

    // The wait between the last change and its save (tests lengthen it and
    // run the save themselves).
    void setSaveDelay(std::chrono::milliseconds delay) { m_saveTimer.setInterval(delay); }
    std::chrono::milliseconds saveDelay() const { return m_saveTimer.intervalAsDuration(); }
    bool savePending() const { return m_saveTimer.isActive(); }
    // Runs the pending save now, as its timer would.
    void runPendingSave();
    // Stores the texts on screen; yields whether they were stored. `now`
    // leaves the status alone.
    QCoro::Task<bool> save(bool now = false);

    // The fields.
    Q_INVOKABLE void setTitle(const QString &text);
    Q_INVOKABLE void setSubtitle(const QString &text);
    Q_INVOKABLE void setAcharya(const QString &text);
    Q_INVOKABLE void setNote(const QString &text);
    // Element 1 of a heading, section or paragraph; cover title (1) and
    // subtitle (2).
    Q_INVOKABLE void setText(int block, int element, const QString &text);
    Q_INVOKABLE void setLine(int block, int line, const QString &text);
    Q_INVOKABLE void setCell(int block, int row, int column, const QString &text);
    Q_INVOKABLE void setCoverLines(int block, const QString &text);
    // The list editor.
    Q_INVOKABLE void addLine(int block);
    Q_INVOKABLE void removeLine(int block, int line);
    // The block menu.
    Q_INVOKABLE void moveUp(int block);
    Q_INVOKABLE void moveDown(int block);
    Q_INVOKABLE void insertParagraph(int block);
    Q_INVOKABLE void insertHeading(int block);
    Q_INVOKABLE void remove(int block);
    // The buttons (reset after the user said yes).
    Q_INVOKABLE void finalPdf();
    Q_INVOKABLE void reset();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void tokenChanged();
    void loadedChanged();
    void statusChanged();
    void generationChanged();
    // A message bar: translated text and how long it stays (ms).
    void message(const QString &text, int ms);

private:
    void changed();
    void structureChanged(bool done);
    void setStatus(const QString &status);
    void load();
    QCoro::Task<> doLoad();
    QCoro::Task<> doFinalPdf();
    QCoro::Task<> doReset();
    QString draftPath() const { return draftsPath + m_token; }

    QString m_token;
    QString m_fileName;
    bool m_complete = false;
    bool m_loadStarted = false;
    bool m_loaded = false;
    std::optional<QString> m_error;
    QString m_status = QStringLiteral("saved");
    int m_generation = 0;
    QString m_title;
    QString m_subtitle;
    QString m_acharya;
    QString m_note;
    DraftBlockModel m_blocks;
    QTimer m_saveTimer;
    // Counts changes: a save that ends sets the status only when no change
    // came after the text it carried.
    quint64 m_changes = 0;
    std::shared_ptr<DraftSaver> m_saver;
};
