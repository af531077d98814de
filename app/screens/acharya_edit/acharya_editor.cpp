#include "screens/acharya_edit/acharya_editor.h"

#include "api/kalvora_service.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "screens/acharya_edit/draft_saver.h"
#include "utils/file_share.h"
#include "utils/nyro_api.h"
#include "utils/nyro_api_error.h"

#include <QPointer>

#include <QCoro/QCoroFuture>

using jsonread::text;
using jsonread::utf8;

namespace {

constexpr int messageMs = 4000;
constexpr int preparingMs = 2000;

} // namespace

AcharyaEditor::AcharyaEditor(QObject *parent) : QObject(parent)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(defaultSaveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { save(); });
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT statusChanged();
        Q_EMIT loadedChanged();
    });
}

AcharyaEditor::~AcharyaEditor()
{
    if (m_saveTimer.isActive() && m_saver) {
        m_saveTimer.stop();
        // Not awaited: the saver lives on until the text is sent.
        (void)m_saver->submit(body());
    }
}

void AcharyaEditor::setToken(const QString &token)
{
    if (token == m_token)
        return;
    m_token = token;
    m_saver = std::make_shared<DraftSaver>(draftPath());
    Q_EMIT tokenChanged();
    load();
}

void AcharyaEditor::setFileName(const QString &name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    Q_EMIT tokenChanged();
}

void AcharyaEditor::componentComplete()
{
    m_complete = true;
    load();
}

void AcharyaEditor::load()
{
    if (!m_complete || m_token.isEmpty() || m_loadStarted)
        return;
    m_loadStarted = true;
    doLoad();
}

QCoro::Task<> AcharyaEditor::doLoad()
{
    QPointer<AcharyaEditor> self(this);
    const QString path = draftPath();
    try {
        const Json answer = co_await NyroApi::instance().get(path);
        if (!self)
            co_return;
        take(jsonread::object(answer, "draft"));
    } catch (const NyroApiError &e) {
        if (!self)
            co_return;
        m_error = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_error = KalvoraService::offlineMessage;
    }
    Q_EMIT loadedChanged();
}

QString AcharyaEditor::errorText() const
{
    return m_error ? t(*m_error) : QString();
}

QString AcharyaEditor::statusText() const
{
    if (m_status == u"saving")
        return t(QStringLiteral("Saving…"));
    if (m_status == u"error")
        return t(QStringLiteral("Not saved yet — will try again."));
    return t(QStringLiteral("All changes saved"));
}

AcharyaEditor::Json AcharyaEditor::body() const
{
    Json out = Json::object();
    out["title"] = utf8(m_title);
    out["subtitle"] = utf8(m_subtitle);
    out["blocks"] = m_blocks.blocks();
    out["acharya"] = utf8(m_acharya);
    out["note"] = utf8(m_note);
    return out;
}

void AcharyaEditor::take(const Json &draft)
{
    m_title = text(draft, "title");
    m_subtitle = text(draft, "subtitle");
    m_acharya = text(draft, "acharya");
    m_note = text(draft, "note");
    ++m_generation;
    m_blocks.take(jsonread::member(draft, "blocks"), jsonread::member(draft, "original"), m_generation);
    m_error.reset();
    const bool first = !m_loaded;
    m_loaded = true;
    Q_EMIT generationChanged();
    if (first)
        Q_EMIT loadedChanged();
}

void AcharyaEditor::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void AcharyaEditor::changed()
{
    ++m_changes;
    setStatus(QStringLiteral("saving"));
    m_saveTimer.start();
}

void AcharyaEditor::structureChanged(bool done)
{
    if (!done)
        return;
    ++m_generation;
    m_blocks.rebuild(m_generation);
    Q_EMIT generationChanged();
    changed();
}

void AcharyaEditor::runPendingSave()
{
    if (!m_saveTimer.isActive())
        return;
    m_saveTimer.stop();
    save();
}

QCoro::Task<bool> AcharyaEditor::save(bool now)
{
    QPointer<AcharyaEditor> self(this);
    if (!m_saver)
        co_return false;
    const quint64 carried = m_changes;
    const bool stored = co_await m_saver->submit(body());
    // A change made while this save ran has a save of its own coming; the
    // status waits for that one.
    if (self && !now && m_changes == carried && !m_saveTimer.isActive())
        setStatus(stored ? QStringLiteral("saved") : QStringLiteral("error"));
    co_return stored;
}

void AcharyaEditor::setTitle(const QString &value)
{
    m_title = value;
    changed();
}

void AcharyaEditor::setSubtitle(const QString &value)
{
    m_subtitle = value;
    changed();
}

void AcharyaEditor::setAcharya(const QString &value)
{
    m_acharya = value;
    changed();
}

void AcharyaEditor::setNote(const QString &value)
{
    m_note = value;
    changed();
}

void AcharyaEditor::setText(int block, int element, const QString &value)
{
    if (m_blocks.setText(block, element, value))
        changed();
}

void AcharyaEditor::setLine(int block, int line, const QString &value)
{
    if (m_blocks.setLine(block, line, value))
        changed();
}

void AcharyaEditor::setCell(int block, int row, int column, const QString &value)
{
    if (m_blocks.setCell(block, row, column, value))
        changed();
}

void AcharyaEditor::setCoverLines(int block, const QString &value)
{
    if (m_blocks.setCoverLines(block, value))
        changed();
}

void AcharyaEditor::addLine(int block)
{
    if (m_blocks.addLine(block))
        changed();
}

void AcharyaEditor::removeLine(int block, int line)
{
    structureChanged(m_blocks.removeLine(block, line));
}

void AcharyaEditor::moveUp(int block)
{
    structureChanged(m_blocks.moveUp(block));
}

void AcharyaEditor::moveDown(int block)
{
    structureChanged(m_blocks.moveDown(block));
}

void AcharyaEditor::insertParagraph(int block)
{
    structureChanged(m_blocks.insertAfter(block, QStringLiteral("p")));
}

void AcharyaEditor::insertHeading(int block)
{
    structureChanged(m_blocks.insertAfter(block, QStringLiteral("h2")));
}

void AcharyaEditor::remove(int block)
{
    structureChanged(m_blocks.remove(block));
}

void AcharyaEditor::finalPdf()
{
    doFinalPdf();
}

QCoro::Task<> AcharyaEditor::doFinalPdf()
{
    QPointer<AcharyaEditor> self(this);
    m_saveTimer.stop();
    const bool stored = co_await save();
    if (!self)
        co_return;
    if (!stored) {
        Q_EMIT message(t(QStringLiteral("Not saved yet — will try again.")), messageMs);
        co_return;
    }
    Q_EMIT message(t(QStringLiteral("Preparing the PDF…")), preparingMs);
    const QString fileName = m_fileName.isEmpty() ? FileShare::reportFileName : m_fileName;
    try {
        QByteArray bytes = co_await NyroApi::instance().bytes(draftPath() + QStringLiteral("/pdf"));
        if (!self)
            co_return;
        const FileShare::Delivery delivery = co_await FileShare::deliverFile(std::move(bytes), fileName);
        if (self && !delivery.opened)
            Q_EMIT message(t(QStringLiteral("Saved")) + QStringLiteral(": ") + delivery.path, messageMs);
    } catch (...) {
        if (self)
            Q_EMIT message(t(QStringLiteral("Could not make the PDF. Please try again.")), messageMs);
    }
}

void AcharyaEditor::reset()
{
    doReset();
}

QCoro::Task<> AcharyaEditor::doReset()
{
    QPointer<AcharyaEditor> self(this);
    // The acharya chose to drop the changes: one not yet sent is dropped, and
    // one under way lands before the reset, never after it over the
    // restored draft.
    m_saveTimer.stop();
    if (const auto saver = m_saver) {
        co_await saver->idle();
        if (!self)
            co_return;
    }
    try {
        const Json answer
            = co_await NyroApi::instance().post(draftPath() + QStringLiteral("/reset"), Json::object());
        if (self)
            take(jsonread::object(answer, "draft"));
    } catch (...) {
        // The editor keeps what it shows.
    }
}
