#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>

// What the apps button of the title bar shows: the number of updates on
// offer (its badge) and its tooltip. Self-update fills the count and
// supplies the checks: the automatic one, started once per run after the
// button's first frame, and the one the apps page asks for.
class NyroAppsBadge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Updates on offer: this application's own plus the other applications'.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY countChanged)
    // The badge text: the count, "99+" above 99.
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    // A check for updates is under way.
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    // "ORVELA apps", with " · Update available" while the count is above 0;
    // translated.
    Q_PROPERTY(QString tip READ tip NOTIFY tipChanged)

public:
    using Check = std::function<void()>;

    // A parent is required: QML reaches the one instance through create().
    explicit NyroAppsBadge(QObject *parent);

    static NyroAppsBadge &instance();
    static NyroAppsBadge *create(QQmlEngine *, QJSEngine *);

    int count() const { return m_count; }
    bool shown() const { return m_count > 0; }
    QString countText() const;
    bool checking() const { return m_checking; }
    QString tip() const;

    // Set by self-update.
    void setCount(int count);
    void setChecking(bool checking);
    // The once-per-run check and the check on demand.
    // A check set after the first button was shown starts at once.
    void setAutomaticCheck(Check check);
    void setCheckOnDemand(Check check) { m_onDemand = std::move(check); }

    // An apps button has drawn its first frame: starts the automatic check,
    // once per run however many buttons are built.
    Q_INVOKABLE void buttonShown();
    // The apps page asks for a check (on opening, on refresh, on resume);
    // nothing while one runs.
    Q_INVOKABLE void checkNow();

Q_SIGNALS:
    void countChanged();
    void checkingChanged();
    void tipChanged();

private:
    int m_count = 0;
    bool m_checking = false;
    bool m_buttonShown = false;
    bool m_automaticRan = false;
    Check m_automatic;
    Check m_onDemand;
};
