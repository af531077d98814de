#include "literal_scanner.h"
#include "test_main.h"

#include <QTest>

using literalscan::Language;

// What the catalogue check collects from a piece of source: each found
// text as "lookup:text", joined by " | ".
class TestLiteralScanner : public QObject
{
    Q_OBJECT

private:
    static QString found(const QString &source, Language language)
    {
        QStringList parts;
        for (const literalscan::Found &f : literalscan::scan(source, language))
            parts << f.lookup + u':' + f.text;
        return parts.join(QStringLiteral(" | "));
    }

private Q_SLOTS:
    void cpp_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << R"(label->setText(t("Family"));)"
                               << "t:Family";
        QTest::newRow("QStringLiteral") << R"(return t(QStringLiteral("Forecast"));)"
                                        << "t:Forecast";
        QTest::newRow("u _s") << R"(rt(u"Apps"_s))"
                              << "rt:Apps";
        QTest::newRow("QLatin1String") << R"(at(QLatin1String("Password")))"
                                       << "at:Password";
        QTest::newRow("QString::fromUtf8") << R"(t(QString::fromUtf8("Wealth")))"
                                           << "t:Wealth";
        QTest::newRow("escaped quotes") << "t(\"Say \\\"yes\\\" now\")"
                                        << R"(t:Say "yes" now)";
        QTest::newRow("newline escape") << "t(\"One\\nTwo\")"
                                        << "t:One\nTwo";
        QTest::newRow("backslash before quote") << "t(\"C:\\\\\"), t(\"x\")"
                                                << "t:C:\\ | t:x";
        QTest::newRow("unicode escape") << "t(\"Caf\\u00e9\")"
                                        << "t:Café";
        QTest::newRow("two calls on one line") << R"(x = t("Family") + u" · "_s + at("Sign in");)"
                                               << "t:Family | at:Sign in";
        QTest::newRow("adjacent literals") << "t(\"Family Kalvora is offered \"\n  \"for guidance.\")"
                                           << "t:Family Kalvora is offered for guidance.";
        QTest::newRow("raw string") << R"--(t(R"(He said "yes")"))--"
                                    << R"(t:He said "yes")";
        QTest::newRow("raw string with delimiter") << "t(R\"x(a)\"b)x\")"
                                                   << "t:a)\"b";
        QTest::newRow("key marker") << R"(const char *kPillars[] = {tKey("Health"), tKey("Wealth")};)"
                                    << "t:Health | t:Wealth";
        QTest::newRow("spaces inside the call") << "t (  \"Family\"  )"
                                                << "t:Family";
        QTest::newRow("global qualifier") << R"(::t("Family"))"
                                          << "t:Family";
        // Member calls are containers and JSON objects, never the lookups.
        QTest::newRow("member at with index") << "list.at(3); t(name);"
                                              << "";
        QTest::newRow("member at with literal") << R"(obj.at("key"); ptr->at("key"); doc.t("x");)"
                                                << "";
        QTest::newRow("built keys are not literals") << R"(t("Member " + name); t("a", b); t(x ? "A" : "B"))"
                                                     << "";
        QTest::newRow("longer names") << R"(flat("x"); at_end("x"); format("x"); cat("x");)"
                                      << "";
        QTest::newRow("declarations") << "QString t(const QString &text);\nQString at(const QString &text)"
                                      << "";
        QTest::newRow("line comment") << "// t(\"Old\")\nt(\"New\")"
                                      << "t:New";
        QTest::newRow("block comment") << "/* t(\"Old\")\n at(\"Older\") */ rt(\"New\")"
                                       << "rt:New";
        QTest::newRow("call inside a string") << "s = \"t(\\\"x\\\")\"; t(\"Real\")"
                                              << "t:Real";
        QTest::newRow("quote as a character") << "if (c == '\"') return t(\"Quote\");"
                                              << "t:Quote";
        QTest::newRow("digit separator") << R"(n = 1'000'000; t("Count"))"
                                         << "t:Count";
    }

    void cpp()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(found(source, Language::Cpp), expected);
    }

    void qml_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");

        QTest::newRow("three lookups") << R"(text: Tr.t("Family"); a: Tr.rt('Apps'); b: Tr.at("Sign in"))"
                                       << "t:Family | rt:Apps | at:Sign in";
        QTest::newRow("escaped single quote") << "Tr.t('It\\'s done')"
                                              << "t:It's done";
        QTest::newRow("escaped double quote") << "Tr.t(\"Say \\\"yes\\\"\")"
                                              << R"(t:Say "yes")";
        QTest::newRow("joined literals") << R"(Tr.t("Family " + "Kalvora"))"
                                         << "t:Family Kalvora";
        QTest::newRow("plain template") << "Tr.t(`Forecast`)"
                                        << "t:Forecast";
        QTest::newRow("template with a value") << "Tr.t(`Hello ${name}`)"
                                               << "";
        QTest::newRow("built key") << R"(Tr.t("Member " + name); Tr.t(model.label))"
                                   << "";
        QTest::newRow("without Tr") << R"(t("Family"); root.t("Family"); other.Tr.t("Family"))"
                                    << "";
        QTest::newRow("key marker") << R"(readonly property var labels: [Tr.key("Health")])"
                                    << "t:Health";
        QTest::newRow("two on one line") << R"(text: Tr.t("Family") + " · " + Tr.t("Forecast"))"
                                         << "t:Family | t:Forecast";
        QTest::newRow("comments") << "// Tr.t(\"Old\")\n/* Tr.at(\"Old\") */ Tr.t(\"New\")"
                                  << "t:New";
        QTest::newRow("unicode escape") << "Tr.t(\"\\u{1F31F} Star\")"
                                        << "t:🌟 Star";
    }

    void qml()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(found(source, Language::Qml), expected);
    }

    // The check lists missing texts with their line, so lines must survive
    // comments, multi-line literals and templates.
    void lineNumbers()
    {
        const QString cpp = QStringLiteral("/* a\nb */\nx = t(\"A\"\n \"B\");\n// c\nat(u\"C\"_s);\n");
        const auto fc = literalscan::scan(cpp, Language::Cpp);
        QCOMPARE(fc.size(), 2);
        QCOMPARE(fc[0].line, 3);
        QCOMPARE(fc[1].line, 6);

        const QString qml = QStringLiteral("Item {\n  property string a: `x\ny`\n  text: Tr.t(\"D\")\n}\n");
        const auto fq = literalscan::scan(qml, Language::Qml);
        QCOMPARE(fq.size(), 1);
        QCOMPARE(fq[0].line, 4);
    }
};

KALVORA_TEST_MAIN(TestLiteralScanner)
#include "test_literal_scanner.moc"
