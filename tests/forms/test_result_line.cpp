// A result line on a label of its own: in the designed font it takes the size the label gives
// itself, whatever the number, the prefix or the font, however its width was found.
#include "test_main.h"

#include <analysis.h>
#include <cmath>
#include <lines.h>
#include <QLabel>
#include <random>
#include <ResultLine.h>

class TestResultLine : public QObject {
    Q_OBJECT

private slots:
    void takesTheLabelsOwnSize_data();
    void takesTheLabelsOwnSize();
};

void TestResultLine::takesTheLabelsOwnSize_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("lowestPower");
    QTest::addColumn<int>("highestPower");
    for (const char* family : {"Arial", "Liberation Serif", "DejaVu Sans"}) {
        for (const std::string_view prefix : brenvale::ResultPrefix) {
            const QString name = QString::fromUtf8(prefix.data(), prefix.size());
            QTest::addRow("%s, %s small", family, prefix.data())
                << QString::fromLatin1(family) << 19 << name << -4 << 3;
            QTest::addRow("%s, %s large", family, prefix.data())
                << QString::fromLatin1(family) << 19 << name << 3 << 12;
        }
        // Beyond a double's digits, FormatIndex writes an exponent.
        QTest::addRow("%s, exponents", family)
            << QString::fromLatin1(family) << 19 << QStringLiteral("Relation of deviathes : ") << 36
            << 38;
        QTest::addRow("%s, smaller font", family)
            << QString::fromLatin1(family) << 13 << QStringLiteral("Casual influence : ") << -4
            << 6;
    }
    // A prefix that does not end in a blank, and one of other letters.
    QTest::addRow("prefix without its blank")
        << QStringLiteral("Arial") << 19 << QStringLiteral("Factor influence :") << -4 << 3;
    QTest::addRow("prefix of other letters")
        << QStringLiteral("Arial") << 19 << QStringLiteral("\u00c9tendue \u2014 ffi : ") << -4 << 3;
}

void TestResultLine::takesTheLabelsOwnSize() {
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, prefix);
    QFETCH(int, lowestPower);
    QFETCH(int, highestPower);
    QFont font(family);
    font.setPixelSize(pixels);
    QWidget parent;
    auto* label = new QLabel(&parent);
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label->move(15, 342);
    // Room for any of these lines on one line in the designed font.
    const QRect area(15, 342, 4000, 30);
    QRect fitted;
    std::mt19937 random(static_cast<unsigned>(lowestPower * 31 + highestPower + pixels));
    std::uniform_real_distribution<float> mantissa(1, 10);
    std::uniform_int_distribution<int> power(lowestPower, highestPower);
    for (int i = 0; i < 300; ++i) {
        const float value = (random() % 4 == 0 ? -1.0f : 1.0f) * mantissa(random) *
                            std::pow(10.0f, static_cast<float>(power(random)));
        const QString text = prefix + QString::fromStdString(brenvale::FormatIndex(value));
        ShowResultLine(*label, fitted, text, prefix.size(), area, font);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize(), pixels);
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->pos(), QPoint(15, 342));
    }
}

BRENVALE_TEST_MAIN(TestResultLine)
#include "test_result_line.moc"
