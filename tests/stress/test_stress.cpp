// The real main window under what a person can paste and press: huge fields, a huge line, and a
// thousand presses of "GO !" that alternate success and failure.
#include "window_test.h"

#include <analysis.h>
#include <QClipboard>
#include <QGuiApplication>
#include <shell.h>
#include <vector>

namespace {

QList<TSeenBox> ClickGoAndRead() {
    return BoxesDuring([] { QTest::mouseClick(GoButton(), Qt::LeftButton); });
}

QString Lines(const QStringList& values) {
    return values.join(QLatin1Char('\n'));
}

} // namespace

class TestStress : public TWindowTest {
    Q_OBJECT

private slots:
    // Counting the lines must not walk the text: the refusal comes as for 501 lines.
    void hundredThousandPastedLines() {
        QStringList values;
        for (int j = 0; j < 100000; ++j) {
            values << QString::number(j % 97) + QStringLiteral(".25");
        }
        Paste(Memo(1), Lines(values));
        QCOMPARE(Memo(1)->document()->blockCount(), 100000);

        const QList<TSeenBox> boxes = ClickGoAndRead();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("More than 500 pair of values! Turn to creator of "
                                               "this programm, please."));
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(Results(), QStringList(4, QString()));
    }

    // A million digits read to the end, far beyond the wide range: one conversion failure, for
    // the first field, quoting the line with its middle elided to fit the box.
    void millionCharacterLine() {
        const QString line = QString(1000000, QLatin1Char('7'));
        Paste(Memo(1), line);
        Paste(Memo(2), line);

        const QList<TSeenBox> boxes = ClickGoAndRead();
        QCOMPARE(boxes.size(), 1);
        const QString tail = QStringLiteral("' is not a valid floating point value.");
        QCOMPARE(boxes[0].text,
                 "'" + line.left(498) + QChar(0x2026) + line.left(499 - tail.size()) + tail);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(Results(), QStringList(4, QString()));
    }

    // Every success shows its own results; every failure after it leaves them as they were.
    void thousandPressesKeepTheLastSuccess() {
        TypeGroupCount(QStringLiteral("10"));
        QStringList xs, ys;
        for (int j = 0; j < brenvale::MaxPairs; ++j) {
            xs << QString::number(j * 0.2);
            ys << QString::number((j * 37) % 101 / 10.0);
        }
        // Three kinds of failure in turn: a conversion, a store and the analysis.
        const struct {
            const char* report;
            std::function<void(QStringList&, QStringList&)> spoil;
        } failures[] = {
            {"'12,5' is not a valid floating point value.",
             [](QStringList&, QStringList& y) { y[250] = QStringLiteral("12,5"); }},
            {"Floating point overflow.",
             [](QStringList& x, QStringList&) { x[400] = QStringLiteral("1e39"); }},
            {"Invalid floating point operation.",
             [](QStringList&, QStringList& y) { y.fill(QStringLiteral("6")); }},
        };

        QStringList shown;
        for (int press = 0; press < 1000; ++press) {
            QStringList x = xs, y = ys;
            if (press % 2 == 0) {
                // The first group raised further each time: the variance ratio grows with the
                // square of the rise, so each success has results of its own.
                for (int j = 0; j < 50; ++j) {
                    y[j] = QString::number(ys[j].toDouble() + 0.5 * (press / 2 + 1));
                }
                Paste(Memo(1), Lines(x));
                Paste(Memo(2), Lines(y));
                const QStringList expected = ExpectedResults(x, y, brenvale::MaxGroups);
                QVERIFY2(expected != shown, qPrintable(QString::number(press)));
                const QList<TSeenBox> boxes = ClickGoAndRead();
                QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
                shown = expected;
            } else {
                const auto& failure = failures[press / 2 % 3];
                failure.spoil(x, y);
                Paste(Memo(1), Lines(x));
                Paste(Memo(2), Lines(y));
                const QList<TSeenBox> boxes = ClickGoAndRead();
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes[0].text, QLatin1String(failure.report));
            }
            QCOMPARE(Results(), shown);
        }
    }
};

BRENVALE_TEST_MAIN(TestStress)

#include "test_stress.moc"
