#pragma once

#include "utils/json_read.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class NyroPlaceListModel;
class Preferences;
class QQmlEngine;
class QJSEngine;
Q_MOC_INCLUDE("link/nyro_place_list_model.h")

// The announcements the service pushes to the application (strips above and below the
// screens, pop-up cards over them). The list is fetched once per run for the language of the
// start, and kept per language so that the last one shows at once on the next start. A
// placement closed by the user stays closed for the rest of the day in India (UTC+05:30).
class NyroPlaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(NyroPlaceListModel *top READ top CONSTANT)
    Q_PROPERTY(NyroPlaceListModel *bottom READ bottom CONSTANT)
    // The first visible pop-up (one row at most).
    Q_PROPERTY(NyroPlaceListModel *popup READ popup CONSTANT)

public:
    using Json = jsonread::Json;
    using Clock = std::function<QDateTime()>;
    using Opener = std::function<void(const QUrl &)>;

    static inline const QString listKeyPrefix = QStringLiteral("nyro.places.");
    static inline const QString closedKeyPrefix = QStringLiteral("nyro.places.closed.");
    static inline const QString langKey = QStringLiteral("app_lang");
    static inline const QString placementsPath = QStringLiteral("/api/v1/apps/placements");
    static constexpr std::chrono::milliseconds limit{8000};
    // India's offset from UTC: the day of a closed placement turns at midnight there.
    static constexpr qint64 dayOffsetSeconds = 19800;

    NyroPlaces(QString origin, Preferences *store, Clock clock, Opener opener, QObject *parent = nullptr);
    ~NyroPlaces() override;

    // The process-wide state over the service origin, the preferences store, the system
    // clock and the system's URL handler.
    static NyroPlaces &instance();
    static NyroPlaces *create(QQmlEngine *, QJSEngine *);
    // Tests put a state of their own in its place (not owned).
    static void replaceInstance(NyroPlaces *places);

    NyroPlaceListModel *top() const { return m_top; }
    NyroPlaceListModel *bottom() const { return m_bottom; }
    NyroPlaceListModel *popup() const { return m_popup; }
    const std::vector<Json> &items() const { return m_items; }
    const QSet<QString> &closed() const { return m_closed; }

    // Loads the kept list, the closed set and then the service's list, once per state.
    Q_INVOKABLE void start();
    // Fetches the list for a language; keeps what it has on any failure.
    QCoro::Task<> refresh(QString lang);
    // Closes a placement for today.
    Q_INVOKABLE void close(const QString &id);
    // Opens an https, http, tel or mailto address outside the application; nothing else.
    Q_INVOKABLE void open(const QString &url) const;
    // The remaining time of a countdown at this moment (see countdownText).
    Q_INVOKABLE QString countdown(const QString &until, const QString &after) const;

    QDateTime now() const { return m_clock(); }
    // Today's day text.
    QString today() const { return dayText(now()); }
    // The object elements of a list; nothing for anything else.
    static std::vector<Json> _list(const Json &value);

    // The day in India at `instant`: yyyy-MM-dd.
    static QString dayText(const QDateTime &instant);
    // A colour is "#" and six hex digits; anything else is none.
    static std::optional<QColor> hexColour(const QString &text);
    // The text a countdown to `until` shows at `now`: whole days ("2d ", only when one is
    // left), hours and minutes ("5h 7m"); `after` once the end has passed or when `until`
    // cannot be read. `until` is a wall-clock time in India when it has hours and minutes
    // and no zone.
    static QString countdownText(const QString &until, const QString &after, const QDateTime &now);
    // The address to open for a text, or none when its scheme is not allowed.
    static std::optional<QUrl> openable(const QString &text);

Q_SIGNALS:
    void itemsChanged();
    void closedChanged();
    // The service's answer to the one refresh of the run has been handled (tests wait for it).
    void refreshed();

private:
    QCoro::Task<> doStart();
    QCoro::Task<> doClose(QString id, QString day);
    void setItems(std::vector<Json> items);
    void relayout();

    QString m_origin;
    Preferences *m_store;
    Clock m_clock;
    Opener m_opener;
    std::vector<Json> m_items;
    QSet<QString> m_closed;
    bool m_started = false;
    NyroPlaceListModel *m_top;
    NyroPlaceListModel *m_bottom;
    NyroPlaceListModel *m_popup;
};
