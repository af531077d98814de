// The help page in the real application against the real reference service: the help
// button opens it, a question is answered with the topics it came from, a source chip lists
// its topic first and open, the search narrows the list, and a support ticket is checked,
// sent and numbered.

#include "quick_items.h"
#include "test_main.h"

#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using testsupport::findItem;

class TestHelpPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QProcess m_service;
    std::unique_ptr<QQuickView> m_view;

    QQuickItem *item(const QString &name) { return findItem(m_view->contentItem(), name); }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        // Scrolled into view first, as a person would.
        if (QQuickItem *page = item(u"nyro-help-scroll"_s))
            QMetaObject::invokeMethod(page, "keepInView", Q_ARG(QQuickItem *, target));
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at, 20);
    }

    void type(QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(m_view.get(), c.toLatin1());
    }

    QString text(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : u"<missing %1>"_s.arg(name);
    }

    // The topic rows in the order drawn (their identities).
    QStringList rows()
    {
        QQuickItem *search = item(u"nyro-help-search"_s);
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems()) {
                const QString name = child->objectName();
                if (name.startsWith(u"help-"_s) && (name.endsWith(u"-true"_s) || name.endsWith(u"-false"_s)))
                    found << child;
                walk(child);
            }
        };
        walk(search->parentItem());
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QStringList names;
        for (QQuickItem *row : found)
            names << row->objectName();
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
#ifndef REFSERVICE_BIN
        QSKIP("The reference service is not built.");
#else
        // No announcements: a pop-up would cover the page.
        m_service.start(QStringLiteral(REFSERVICE_BIN),
                        {u"--port"_s, u"0"_s, u"--data"_s, m_data.path(), u"--no-placements"_s});
        QVERIFY(m_service.waitForReadyRead(20000));
        const QByteArray line = m_service.readLine().trimmed();
        qputenv("KALVORA_SERVICE_ORIGIN", "http://127.0.0.1:" + line.mid(line.lastIndexOf(':') + 1));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        m_view = std::make_unique<QQuickView>();
        QVERIFY(testsupport::startRealApp(*m_view, QSize(1280, 800)));
#endif
    }

    void cleanupTestCase()
    {
        m_view.reset();
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            m_service.waitForFinished(10000);
        }
    }

    void askAndFollowASource()
    {
        QTRY_VERIFY(item(u"nyro-help-button"_s));
        click(item(u"nyro-help-button"_s));
        QTRY_VERIFY(item(u"nyro-help-page"_s));
        QTRY_VERIFY(!item(u"pageStack"_s)->property("busy").toBool());
        // The service's list replaces the built-in one, which has fewer topics.
        QTRY_COMPARE(rows().size(), 7);
        QVERIFY(!item(u"nyro-help-offline"_s)->isVisible());

        type(item(u"nyro-help-ask"_s), u"  How do I get the PDF report?  "_s);
        click(item(u"nyro-help-ask-button"_s));
        QCOMPARE(text(u"nyro-help-ask"_s), QString());
        QTRY_VERIFY(item(u"nyro-help-answer-0"_s) && item(u"nyro-help-answer-0"_s)->isVisible());
        const QString answer = text(u"nyro-help-answer-0"_s);
        QVERIFY2(answer.startsWith(u"Family report PDF — "_s), qPrintable(answer));
        QVERIFY(!answer.contains(u"**"_s));

        // A query first: the chip clears it and lists its topic first, opened.
        type(item(u"nyro-help-search"_s), u"zoom"_s);
        QTRY_COMPARE(rows(), QStringList{u"help-apps-overview-false"_s});
        QTRY_VERIFY(item(u"nyro-help-source-deep-report"_s));
        click(item(u"nyro-help-source-deep-report"_s));
        QTRY_COMPARE(rows().value(0), u"help-deep-report-true"_s);
        QCOMPARE(rows().size(), 7);
        QCOMPARE(text(u"nyro-help-search"_s), QString());
        QVERIFY(item(u"help-deep-report-true-body"_s)->isVisible());
        QVERIFY(!item(u"help-kalvora-app-false-body"_s)->isVisible());
        // A row opens and closes by its header.
        click(item(u"help-kalvora-app-false-header"_s));
        QTRY_VERIFY(item(u"help-kalvora-app-false-body"_s)->isVisible());
    }

    void contactSupport()
    {
        // Nothing to send without a message: the notice says so.
        click(item(u"nyro-help-contact"_s));
        QTRY_VERIFY(item(u"nyro-help-contact-form"_s) && item(u"nyro-help-contact-form"_s)->isVisible());
        type(item(u"nyro-help-contact-way"_s), u"asha@example.in"_s);
        click(item(u"nyro-help-contact-send"_s));
        QTRY_VERIFY(item(u"nyro-help-notice"_s)->isVisible());
        QCOMPARE(text(u"nyro-help-notice-text"_s), u"Please write your message and a phone number or email."_s);

        // No name is needed.
        click(item(u"nyro-help-contact"_s));
        QTRY_VERIFY(item(u"nyro-help-contact-form"_s) && item(u"nyro-help-contact-form"_s)->isVisible());
        type(item(u"nyro-help-contact-way"_s), u"asha@example.in"_s);
        type(item(u"nyro-help-contact-message"_s), u"The report does not open."_s);
        click(item(u"nyro-help-contact-send"_s));
        QTRY_COMPARE(text(u"nyro-help-notice-text"_s),
                     u"Thank you — we will reply on your phone or email. Ticket no. HC-00001"_s);
    }
};

KALVORA_TEST_MAIN(TestHelpPage)
#include "test_help_page.moc"
